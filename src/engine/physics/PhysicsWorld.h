#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerShape.h"

namespace engine {

class Body2D;
class TriggerCollider;

// Moves bodies and finds trigger contacts at a fixed step of game time (time().fixedDeltaTime()),
// in the physics step of each frame: as many steps as the frame's game time covers, none while the
// time scale is 0.
//
// One step: every simulated body moves by its velocity; then the overlapping pairs of colliders
// are found and compared with the previous step's, and each pair that was not touching before is
// reported once, to both sides, in a fixed order (so the same inputs give the same contacts). A
// contact that lasts is not reported again; one whose collider was switched off in between is.
// Callbacks may switch objects off or destroy them: a contact is reported only while both of its
// colliders still take part, and a destroyed object is never called.
class PhysicsWorld : public EngineModule, public FramePart {
 public:
  explicit PhysicsWorld(Engine& engine);

  // Runs one step of dt seconds now (the frame hook calls it at the fixed step).
  void simulate(float dt);
  // Steps taken so far.
  std::uint64_t stepCount() const { return steps_; }
  // Pairs of colliders overlapping at the end of the last step.
  std::size_t contactCount() const { return contacts_.size(); }
  bool touching(const TriggerCollider& a, const TriggerCollider& b) const;

  // Stops at the first broken invariant of the body and collider slots, with its name. Debug and
  // sanitizer builds call it after every change of the lists.
  void validate() const;

  // Used by the components.
  void add(Body2D& body);
  void remove(Body2D& body);
  void add(TriggerCollider& collider);
  void remove(TriggerCollider& collider);

  // The physics step: as many fixed steps as the frame's game time holds.
  void frameStep() override { frame(); }

 private:
  friend struct RegistryTestAccess;
  using ContactKey = std::pair<std::uint64_t, std::uint64_t>;  // contact ids, lower first
  // A collider taking part in a step, with its shape in the world.
  struct Entry {
    std::uint64_t id;
    TriggerCollider* collider;
    const Object* object;
    const Body2D* body;
    TriggerShape shape;
  };
  void frame();
  void moveBodies(float dt);
  // Fills overlaps_ with the pairs overlapping now, sorted.
  void findOverlaps();
  void report(const ContactKey& key);
  void compact();
  // The listed collider with that contact id, or null.
  TriggerCollider* colliderWithId(std::uint64_t id) const;

  Engine& engine_;
  double accumulator_ = 0.0;
  std::uint64_t steps_ = 0;
  std::uint64_t nextContactId_ = 1;
  std::vector<Body2D*> bodies_;
  std::vector<TriggerCollider*> colliders_;   // null where one left since the last compact
  std::vector<std::uint64_t> colliderIds_;    // the contact id of each slot, rising with the slots
  bool holes_ = false;
  std::vector<ContactKey> contacts_;  // sorted
  // Kept from step to step so that a step allocates nothing once they have grown.
  std::vector<Entry> entries_;
  std::vector<ContactKey> overlaps_, begun_;
  std::vector<Handle<Component>> receivers_;
  bool reportedBadStep_ = false;
};

}  // namespace engine
