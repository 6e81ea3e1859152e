#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Object;

// Hands out clones of a template and takes them back, so that what a battle fires many times a
// second (bullets, floating numbers) is cloned once and reused:
//
//   ObjectPool bullets(engine, bulletTemplate, &bulletLayer);  // clones go under bulletLayer
//   Object& b = bullets.take(muzzle);    // placed, then switched on: awake / onEnable as usual
//   ...
//   bullets.giveBack(b);                  // switched off; this life of b is over
//
// Giving an object back ends its life (Engine::endLife) after switching it off: its routines and
// delayed calls are dropped, its tweens are killed quietly, and anything of that life that still
// comes due later (a call scheduled by onDisable, say) finds a newer Object::lifeGeneration and
// does nothing. So a bullet that schedules its own return when it is enabled and is returned early
// by a hit lives its full time when it is fired again. Switching an object off by hand, outside a
// pool, keeps the engine's usual rules (delayed calls survive deactivation).
//
// The pool holds its objects weakly: a clone destroyed elsewhere (its scene unloaded) is dropped
// from the pool, never handed out. Taking and giving back allocate nothing once the pool has
// grown to the most objects out at one time. The template and the parent are read when a clone is
// made; the template must outlive the pool's growth (keep it in Engine::templates()).
class ObjectPool {
 public:
  // parent: where clones go (null: the root of the active scene). prewarm: clones made now and
  // kept resting (each is switched on and off once, so its awake has run).
  ObjectPool(Engine& engine, const Object& prototype, Object* parent = nullptr, std::size_t prewarm = 0);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A resting clone switched on (a new one when none rests), at its last local position.
  Object& take();
  // The same, placed at a world position before it is switched on (a new clone of a template
  // that is itself switched on has already run its first onEnable where the template stands;
  // keep the template switched off to have every onEnable see its place).
  Object& take(Vec3 worldPosition);
  // Switches the object off and ends its life; false (and nothing happens) when it was already
  // back. Throws std::invalid_argument for an object this pool did not hand out.
  bool giveBack(Object& object);
  // Destroys the resting objects (at the end of the frame, as Engine::destroy does); those out stay.
  void destroyResting();

  // Clones alive, resting and out.
  std::size_t size() const;
  std::size_t resting() const { return resting_.size(); }
  std::size_t out() const { return size() - resting(); }

 private:
  struct Member {
    Handle<Object> object;
    bool resting = false;
  };
  Object& grow(const Vec3* position);
  Object& wake(Object& object);

  Engine& engine_;
  Handle<Object> prototype_;
  Handle<Object> parent_;
  bool hasParent_ = false;
  std::vector<Member> members_;
  std::vector<std::size_t> resting_;  // indices into members_, last given back on top
  std::unordered_map<const Object*, std::size_t> index_;
};

}  // namespace engine
