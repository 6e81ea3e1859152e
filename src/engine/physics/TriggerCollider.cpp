/*
 * Holds what trigger shapes share: the offset, the way to world units and the place in the physics
 * world's list. Derived shapes build worldShape() from worldCenter() and worldScale().
 */
#include "engine/physics/TriggerCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A copy starts unlisted, with contact id 0.
TriggerCollider::TriggerCollider(const TriggerCollider& other) : Component(other), offset_(other.offset_) {}

TriggerCollider::~TriggerCollider() {
  if (world_) world_->remove(*this);
}

void TriggerCollider::setOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
    throw std::invalid_argument("trigger collider: the offset must be a finite number");
  offset_ = offset;
}

Body2D* TriggerCollider::attachedBody() const { return object().getComponentInParent<Body2D>(); }

// Absolute values, so a mirrored object does not give a negative size.
Vec2 TriggerCollider::worldScale() const {
  const Vec3 s = object().lossyScale();
  return {std::abs(s.x), std::abs(s.y)};
}

Vec2 TriggerCollider::worldCenter() const {
  const Vec3 p = object().position();
  const Vec3 s = object().lossyScale();
  // The sign of the scale counts here: offset 1 at scale -2 lands 2 to the left.
  return {p.x + offset_.x * s.x, p.y + offset_.y * s.y};
}

void TriggerCollider::joinSystems() { engine().service<PhysicsWorld>().add(*this); }

void TriggerCollider::leaveSystems() {
  if (world_) world_->remove(*this);
}

}  // namespace engine
