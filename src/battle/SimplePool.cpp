/*
 * Recycles clones of template objects through one pool per template, found by the template's
 * address. The static Spawn makes sure a pool exists and lets it reuse an idle clone or make a new
 * one; each new clone carries a PoolMember naming its pool, which is how Despawn finds the way
 * back. The map and the retired list are shared by all callers, and a pool whose template is gone
 * moves from the first to the second.
 */
#include "battle/SimplePool.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

SimplePool::Pool::Pool(engine::Object& templateObject, int initialQty) : template_(&templateObject) {
  // Only reserves room in the stack; no clone is made until Spawn runs.
  inactive.reserve(initialQty > 0 ? static_cast<std::size_t>(initialQty) : 0);
}

engine::Object* SimplePool::Pool::Spawn(engine::Vec3 position, float rotation) {
  engine::Object* clone = nullptr;
  // Discards handles whose clone is gone or is being destroyed, until a usable clone turns up or
  // the stack is empty.
  while (!clone && !inactive.empty()) {
    clone = inactive.back().get();
    inactive.pop_back();
    if (clone && clone->destroying()) clone = nullptr;
  }
  if (!clone) {
    engine::Object* original = template_.get();
    if (!original) return nullptr;
    clone = &original->engine().instantiate(*original);
    clone->setName(original->name() + " (" + std::to_string(nextId) + ")");
    ++nextId;
    clone->addComponent<PoolMember>().myPool = this;
  }
  // Placed before activation, so that code run by setActive already sees the new position and
  // rotation.
  clone->setPosition(position);
  clone->transform().localRotation = rotation;
  clone->setActive(true);
  return clone;
}

void SimplePool::Pool::Despawn(engine::Object& clone) {
  clone.setActive(false);
  inactive.emplace_back(&clone);
}

std::unordered_map<const engine::Object*, std::unique_ptr<SimplePool::Pool>>& SimplePool::pools() {
  static std::unordered_map<const engine::Object*, std::unique_ptr<Pool>> map;
  return map;
}

std::vector<std::unique_ptr<SimplePool::Pool>>& SimplePool::retired() {
  static std::vector<std::unique_ptr<Pool>> list;
  return list;
}

void SimplePool::Init(engine::Object* templateObject, int qty) {
  if (!templateObject) return;
  auto& map = pools();
  auto it = map.find(templateObject);
  if (it != map.end()) {
    // The key is a bare address, which a new object can take over after the old template is
    // destroyed. The pool's weak handle tells the two apart. For a pool that still matches, qty is
    // ignored.
    if (it->second->Template() == templateObject) return;
    // Another template now sits where a destroyed one was.
    retired().push_back(std::move(it->second));
    // The entry must go first, because emplace does not replace an existing key.
    map.erase(it);
  }
  map.emplace(templateObject, std::make_unique<Pool>(*templateObject, qty));
}

void SimplePool::Preload(engine::Object* templateObject, int qty) {
  Init(templateObject, qty);
  if (!templateObject) return;
  std::vector<engine::Object*> spawned;
  spawned.reserve(qty > 0 ? static_cast<std::size_t>(qty) : 0);
  // All clones are taken out before any goes back; returning each at once would hand out the same
  // clone every time. With 5 usable idle clones and a qty of 20, 15 new ones are made and 20 end
  // up idle.
  for (int i = 0; i < qty; ++i) spawned.push_back(Spawn(templateObject, engine::Vec3{}, 0.0f));
  for (engine::Object* o : spawned) Despawn(o);
}

engine::Object* SimplePool::Spawn(engine::Object* templateObject, engine::Vec3 position, float rotation) {
  if (!templateObject) return nullptr;
  Init(templateObject, DEFAULT_POOL_SIZE);
  return pools().at(templateObject)->Spawn(position, rotation);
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
  Pool* pool = Find(templateObject);
  if (!pool) return;
  for (auto& idle : pool->inactive)
    if (engine::Object* o = idle.get()) o->engine().destroy(o);
  pool->inactive.clear();
}

SimplePool::Pool* SimplePool::Find(const engine::Object* templateObject) {
  if (!templateObject) return nullptr;
  auto& map = pools();
  auto it = map.find(templateObject);
  if (it == map.end() || it->second->Template() != templateObject) return nullptr;
  return it->second.get();
}

}  // namespace game
