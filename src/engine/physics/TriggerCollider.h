#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/TriggerShape.h"

namespace engine {

class Body2D;
class PhysicsWorld;

// A trigger area on an object. When two colliders start to overlap during a physics step, every
// running component of both objects hears onTriggerEnter(the other collider); so does the object
// of the body the collider belongs to, when that body sits on a parent. Only colliders that are
// enabled on active objects take part; switching one off ends its contacts.
class TriggerCollider : public Component {
 public:
  TriggerCollider() = default;
  TriggerCollider(const TriggerCollider& other);
  ~TriggerCollider() override;

  // Shift of the shape from the object's position, in the object's local units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The shape in world units, through the object's world position and scale. Rotation is not
  // applied: boxes stay aligned with the world axes.
  virtual TriggerShape worldShape() const = 0;
  // The body on this object or the nearest parent, or null for a collider that never moves by itself.
  Body2D* attachedBody() const;

  // Changes each time the collider starts taking part; 0 while it takes no part.
  std::uint64_t contactId() const { return contactId_; }

 protected:
  // World centre of the shape.
  Vec2 worldCenter() const;
  Vec2 worldScale() const;
  // Joins the physics world as it starts running, leaves as it stops.
  void joinSystems() final;
  void leaveSystems() final;

 private:
  friend class PhysicsWorld;
  Vec2 offset_{};
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
  std::uint64_t contactId_ = 0;
};

}  // namespace engine
