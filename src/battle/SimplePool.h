#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"

namespace engine {
class Object;
}

namespace game {

// Keeps, for each object template, the clones made of it and hands the idle ones out again, so
// that bullets are not created and destroyed per shot. The pools belong to the running engine and
// end with it.
//
// Each pool is an engine::ObjectPool: a clone given back is switched off and its life ends, so
// its delayed calls, routines and tweens end with it and none of them reaches its next life.
// Templates and clones are held weakly: a clone destroyed while idle is skipped, and a template
// that has been destroyed (its scene unloaded) gets a fresh pool when it is next used.
class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;

  class Pool {
   public:
    explicit Pool(engine::Object& templateObject);
    // An idle clone (skipping destroyed ones) or a new clone of the template, placed and active;
    // null once the template is gone.
    engine::Object* Spawn(engine::Vec3 position, float rotation);
    // Switches the clone off and ends its life; nothing for a clone that is already back.
    void Despawn(engine::Object& clone);
    // Destroys the idle clones; clones in use stay.
    void DestroyIdle() { objects_.destroyResting(); }
    // The template this pool clones; null once it has been destroyed.
    engine::Object* Template() const { return template_.get(); }
    // Clones waiting to be handed out.
    std::size_t Idle() const { return objects_.resting(); }

    // Number given to the next clone's name.
    int nextId = 1;

   private:
    engine::Handle<engine::Object> template_;
    engine::ObjectPool objects_;
  };

  // On every clone a pool makes: which pool it goes back to.
  class PoolMember : public engine::Cloneable<PoolMember> {
   public:
    // Owned by the engine's pools, which outlive every clone of theirs.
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
  // Destroys the idle clones of the template's pool; clones in use stay.
  static void DespawnAll(engine::Object* templateObject);
  static void DespawnAllIncludeAcitve(engine::Object* templateObject) { DespawnAll(templateObject); }

  // The pool of a template, or null when it has none (tests and the benchmark look inside).
  static Pool* Find(const engine::Object* templateObject);

 private:
  // The pools of one engine.
  struct Pools : engine::EngineService {
    explicit Pools(engine::Engine&) {}
    std::unordered_map<const engine::Object*, std::unique_ptr<Pool>> byTemplate;
    // Pools whose template is gone; kept so that their clones' myPool stays valid.
    std::vector<std::unique_ptr<Pool>> retired;
  };
};

}  // namespace game
