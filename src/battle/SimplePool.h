#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace game {

// Keeps, for each object template, a stack of idle clones and hands them out again, so that
// bullets are not created and destroyed per shot. Static: one set of pools for the process.
//
// Templates and clones are held weakly: a clone destroyed while idle is skipped, and a template
// that has been destroyed (its scene unloaded) gets a fresh pool when it is next used. A pool
// lives until the process ends, so the myPool of a clone never dangles.
class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  class Pool {
   public:
    Pool(engine::Object& templateObject, int initialQty);
    // Pops an idle clone (skipping destroyed ones) or clones the template; places and activates it.
    engine::Object* Spawn(engine::Vec3 position, float rotation);
    // Deactivates the clone and pushes it on the stack.
    void Despawn(engine::Object& clone);
    // The template this pool clones; null once it has been destroyed.
    engine::Object* Template() const { return template_.get(); }

    // Number given to the next clone's name.
    int nextId = 1;
    // Idle clones, last in first out.
    std::vector<engine::Handle<engine::Object>> inactive;

   private:
    engine::Handle<engine::Object> template_;
  };

  // On every clone a pool makes: which pool it goes back to.
  class PoolMember : public engine::Cloneable<PoolMember> {
   public:
    // Owned by the pool map, which lives for the process.
    Pool* myPool = nullptr;
    std::string typeName() const override { return "PoolMember"; }
  };

  // Makes sure the template has a pool (nothing for a null template).
  static void Init(engine::Object* templateObject, int qty);
  // Leaves qty idle clones waiting in the template's pool.
  static void Preload(engine::Object* templateObject, int qty);
  // A clone of the template at that world position and rotation (degrees), active; null for a
  // null template.
  static engine::Object* Spawn(engine::Object* templateObject, engine::Vec3 position, float rotation);
  // The same at the origin, then attached to parent.
  static engine::Object* Spawn(engine::Object* templateObject, engine::Object& parent);
  // Back to its pool; an object no pool made is destroyed instead (with a debug line).
  static void Despawn(engine::Object* object);
  // Destroys the idle clones of the template's pool and empties its stack; clones in use stay.
  static void DespawnAll(engine::Object* templateObject);
  static void DespawnAllIncludeAcitve(engine::Object* templateObject) { DespawnAll(templateObject); }

  // The pool of a template, or null when it has none (tests and the benchmark look inside).
  static Pool* Find(const engine::Object* templateObject);

 private:
  static std::unordered_map<const engine::Object*, std::unique_ptr<Pool>>& pools();
  // Pools whose template is gone; kept so that their clones' myPool stays valid.
  static std::vector<std::unique_ptr<Pool>>& retired();
};

}  // namespace game
