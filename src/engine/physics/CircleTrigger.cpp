/*
 * Checks and stores a circle's local radius and turns it into a world shape.
 */
#include "engine/physics/CircleTrigger.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

CircleTrigger::CircleTrigger(float radius, Vec2 offset) {
  setRadius(radius);
  setOffset(offset);
}

void CircleTrigger::setRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.0f)
    throw std::invalid_argument("circle trigger: the radius must be finite and not negative");
  radius_ = radius;
}

TriggerShape CircleTrigger::worldShape() const {
  const Vec2 s = worldScale();
  // Uneven scale keeps it round: radius 0.5 at scale 2 by 3 becomes 1.5.
  return TriggerShape::circle(worldCenter(), radius_ * std::max(s.x, s.y));
}

}  // namespace engine
