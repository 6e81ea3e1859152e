/*
 * Checks and stores a box's local size and turns it into a world shape.
 */
#include "engine/physics/BoxTrigger.h"

#include <cmath>
#include <stdexcept>

namespace engine {

BoxTrigger::BoxTrigger(Vec2 size, Vec2 offset) {
  setSize(size);
  setOffset(offset);
}

void BoxTrigger::setSize(Vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f)
    throw std::invalid_argument("box trigger: the size must be finite and not negative");
  size_ = size;
}

TriggerShape BoxTrigger::worldShape() const {
  const Vec2 s = worldScale();
  // Shapes hold half sizes: a 2 by 1 box at scale 3 by 1 gives 3 by 0.5.
  return TriggerShape::box(worldCenter(), {size_.x * s.x * 0.5f, size_.y * s.y * 0.5f});
}

}  // namespace engine
