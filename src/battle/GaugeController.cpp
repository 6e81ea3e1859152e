/*
 * Glides the bar through LerpController: start installs the delegate that writes the scale and
 * records the initial width, SetPortion hands over the two end scales, and each update ticks the
 * glide.
 */
#include "battle/GaugeController.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

void GaugeController::start() {
  lerpController.lerpDelegate = [this](engine::Vec3 pos) { SetPosition(pos); };
  initialScale = transform().localScale.x;
}

void GaugeController::update() { lerpController.Tick(); }

void GaugeController::SetPosition(engine::Vec3 pos) { transform().localScale = pos; }

void GaugeController::SetPortion(float percentage) {
  engine::Vec3 now = transform().localScale;
  // With initialScale 2, a percentage of 0.5 glides x to 1.
  lerpController.Lerp(now, engine::Vec3{initialScale * percentage, now.y, now.z}, 0.3f);
}

void GaugeController::SetPortionHorizontal(float percentage) {
  if (auto* image = object().getComponent<engine::Image>()) image->setFillAmount(percentage);
}

}  // namespace game
