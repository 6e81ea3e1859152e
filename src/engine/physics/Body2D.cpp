/*
 * Enters a body in the physics world's list and takes it out again; a copy takes over the velocity
 * and the simulated flag but starts unlisted.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Body2D::Body2D(const Body2D& other)
    : Cloneable<Body2D>(other), velocity_(other.velocity_), simulated_(other.simulated_) {}

Body2D::~Body2D() {
  // remove() clears world_, so a body that has already left is not removed twice.
  if (world_) world_->remove(*this);
}

void Body2D::joinSystems() { engine().service<PhysicsWorld>().add(*this); }

void Body2D::leaveSystems() {
  if (world_) world_->remove(*this);
}

}  // namespace engine
