#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// A 2D body: the physics step moves its object by its velocity. Trigger colliders on the object
// or on its children belong to it (they move with it and do not touch each other).
class Body2D : public Cloneable<Body2D> {
 public:
  Body2D() = default;
  Body2D(const Body2D& other);
  ~Body2D() override;

  // World units per second, in world space.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 velocity) { velocity_ = velocity; }
  // A body that is not simulated stays where it is; its colliders still take part.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated) { simulated_ = simulated; }

 protected:
  // Joins the physics world as it starts running, leaves as it stops.
  void joinSystems() override;
  void leaveSystems() override;

 private:
  friend class PhysicsWorld;
  Vec2 velocity_{};
  bool simulated_ = true;
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
