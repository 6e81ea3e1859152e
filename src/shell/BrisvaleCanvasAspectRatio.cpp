/*
 * On waking, compares the screen's width over height with the base ratio and makes the canvas
 * match height on wider screens.
 */
#include "shell/BrisvaleCanvasAspectRatio.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace game {

void BrisvaleCanvasAspectRatio::awake() {
  const auto& app = engine().app();
  const float ratio = static_cast<float>(app.screenWidth()) / static_cast<float>(app.screenHeight());
  std::ostringstream text;
  text << "current aspect ratio ---->" << ratio;
  engine::log::debug(text.str());
  // 1536 by 2048 gives 0.75 and switches; 1080 by 1920 gives exactly 0.5625 and does not.
  if (ratio > BASE_ASPECTRATIO) {
    if (auto* canvas = object().getComponent<engine::Canvas>()) canvas->setMatchWidthOrHeight(1.0f);
  }
}

}  // namespace game
