#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace game {

// Moves a 3D value linearly from a start to an end over a time, on game time. The owner calls
// Tick() every frame; each tick hands the current position to lerpDelegate, and the tick that
// reaches the end delivers the end position and then calls arriveDelegate once.
class LerpController {
 public:
  void Lerp(engine::Vec3 start, engine::Vec3 end, float movingTime);
  void Tick();

  float duringTime = 0.0f;
  float startTime = 0.0f;
  engine::Vec3 startPos;
  engine::Vec3 endPos;
  bool isLerping = false;
  std::function<void(engine::Vec3)> lerpDelegate;
  std::function<void()> arriveDelegate;
};

}  // namespace game
