/*
 * Hands out clones of a template and takes them back for reuse. Spawning first makes sure the
 * template has a pool, then takes a clone from it; a new clone gets a PoolMember pointing at its
 * pool, and despawning follows that pointer home. The pools sit in a service of the current
 * engine, keyed by the template's address. Since an address can be used again after a template is
 * destroyed, each lookup also compares the pool's weak handle with the template.
 */
#include "battle/SimplePool.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

SimplePool::Pool::Pool(engine::Object& templateObject)
    : template_(&templateObject), objects_(templateObject.engine(), templateObject) {}

engine::Object* SimplePool::Pool::Spawn(engine::Vec3 position, float rotation) {
  engine::Object* original = template_.get();
  if (!original) return nullptr;
  engine::Object& clone = objects_.take(position);
  // A reused clone still carries its PoolMember, so naming and linking happen once per clone.
  if (!clone.getComponent<PoolMember>()) {  // made just now
    clone.setName(original->name() + " (" + std::to_string(nextId) + ")");
    ++nextId;
    clone.addComponent<PoolMember>().myPool = this;
  }
  // Set on every spawn, because a reused clone may still have the rotation of its last use.
  clone.transform().localRotation = rotation;
  return &clone;
}

void SimplePool::Pool::Despawn(engine::Object& clone) { objects_.giveBack(clone); }

void SimplePool::Init(engine::Object* templateObject, int /*qty*/) {
  if (!templateObject) return;
  auto& pools = engine::Engine::current().service<Pools>();
  auto it = pools.byTemplate.find(templateObject);
  if (it != pools.byTemplate.end()) {
    // The handle reads null once its template is destroyed, so equality proves that this pool
    // belongs to the live object.
    if (it->second->Template() == templateObject) return;
    // Another template now sits where a destroyed one was.
    pools.retired.push_back(std::move(it->second));
    // The entry must go first, as emplace does not replace an existing key.
    pools.byTemplate.erase(it);
  }
  pools.byTemplate.emplace(templateObject, std::make_unique<Pool>(*templateObject));
}

void SimplePool::Preload(engine::Object* templateObject, int qty) {
  Init(templateObject, qty);
  if (!templateObject) return;
  std::vector<engine::Object*> spawned;
  spawned.reserve(qty > 0 ? static_cast<std::size_t>(qty) : 0);
  // All clones are taken before the first goes back. Returning each one at once would hand the
  // same clone out again, and a quantity of 20 would leave one idle clone instead of 20.
  for (int i = 0; i < qty; ++i) spawned.push_back(Spawn(templateObject, engine::Vec3{}, 0.0f));
  for (engine::Object* o : spawned) Despawn(o);
}

engine::Object* SimplePool::Spawn(engine::Object* templateObject, engine::Vec3 position, float rotation) {
  if (!templateObject) return nullptr;
  Init(templateObject, DEFAULT_POOL_SIZE);
  // Find cannot return null here, because Init has just made sure of a pool for this live
  // template.
  return Find(templateObject)->Spawn(position, rotation);
}

engine::Object* SimplePool::Spawn(engine::Object* templateObject, engine::Object& parent) {
  engine::Object* clone = Spawn(templateObject, engine::Vec3{}, 0.0f);
  if (clone) clone->setParent(&parent);
  return clone;
}

void SimplePool::Despawn(engine::Object* object) {
  if (!object) return;
  if (auto* member = object->getComponent<PoolMember>(); member && member->myPool) {
    member->myPool->Despawn(*object);
    return;
  }
  engine::log::debug("Object '" + object->name() + "' wasn't spawned from a pool. Destroying it instead.");
  object->engine().destroy(object);
}

void SimplePool::DespawnAll(engine::Object* templateObject) {
  if (Pool* pool = Find(templateObject)) pool->DestroyIdle();
}

SimplePool::Pool* SimplePool::Find(const engine::Object* templateObject) {
  // The template may be gone: it is only a key here, never read.
  if (!templateObject || !engine::Engine::hasCurrent()) return nullptr;
  Pools* pools = engine::Engine::current().findService<Pools>();
  if (!pools) return nullptr;
  auto it = pools->byTemplate.find(templateObject);
  // A pool whose template is gone counts as none; Init retires it when a new template turns up at
  // that address.
  if (it == pools->byTemplate.end() || it->second->Template() != templateObject) return nullptr;
  return it->second.get();
}

}  // namespace game
