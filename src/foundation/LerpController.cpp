#include "foundation/LerpController.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

void LerpController::Lerp(engine::Vec3 start, engine::Vec3 end, float movingTime) {
  startTime = static_cast<float>(engine::Engine::current().time().time());
  startPos = start;
  endPos = end;
  duringTime = movingTime;
  isLerping = true;
}

void LerpController::Tick() {
  if (!isLerping) return;
  const float now = static_cast<float>(engine::Engine::current().time().time());
  // A zero (or negative) duration is already over: the end arrives in the first tick.
  float t = duringTime > 0.0f ? (now - startTime) / duringTime : 1.0f;
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  if (lerpDelegate) lerpDelegate(startPos + (endPos - startPos) * clamped);
  if (t >= 1.0f) {
    isLerping = false;
    if (arriveDelegate) arriveDelegate();
  }
}

}  // namespace game
