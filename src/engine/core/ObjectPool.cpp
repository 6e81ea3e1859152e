/*
 * Reuses clones through slots: members_ gains one for each clone made and never loses one, so the
 * indices held in resting_ and index_ stay valid. Taking pops a resting slot or grows the pool;
 * giving back switches the clone off, ends its life and pushes its slot.
 */
#include "engine/core/ObjectPool.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

ObjectPool::ObjectPool(Engine& engine, const Object& prototype, Object* parent, std::size_t prewarm)
    : engine_(engine), prototype_(const_cast<Object*>(&prototype)), parent_(parent), hasParent_(parent != nullptr) {
  members_.reserve(prewarm);
  resting_.reserve(prewarm);
  for (std::size_t i = 0; i < prewarm; ++i) giveBack(grow(nullptr));
}

Object& ObjectPool::grow(const Vec3* position) {
  Object* proto = prototype_.get();
  if (!proto) throw std::logic_error("object pool: its template was destroyed");
  Object* parent = parent_.get();
  // The handle reads null both for no parent and for a destroyed one; hasParent_ tells them apart.
  if (hasParent_ && !parent) throw std::logic_error("object pool: the parent of its objects was destroyed");
  Object& clone = engine_.instantiate(*proto, parent);
  // Assigns rather than inserts, because a new clone may get the address of a destroyed one whose
  // entry is still here.
  index_[&clone] = members_.size();
  members_.push_back({Handle<Object>(clone), false});
  if (position) clone.setPosition(*position);
  clone.setActive(true);
  return clone;
}

Object& ObjectPool::wake(Object& object) {
  object.setActive(true);
  return object;
}

Object& ObjectPool::take() {
  while (!resting_.empty()) {
    Member& m = members_[resting_.back()];
    resting_.pop_back();
    Object* o = m.object.get();
    if (!o || o->destroying()) continue;  // destroyed while resting: not handed out again
    // Cleared before waking, so an onEnable that gives the object straight back is not refused as
    // already resting.
    m.resting = false;
    return wake(*o);
  }
  return grow(nullptr);
}

Object& ObjectPool::take(Vec3 worldPosition) {
  while (!resting_.empty()) {
    Member& m = members_[resting_.back()];
    resting_.pop_back();
    Object* o = m.object.get();
    if (!o || o->destroying()) continue;
    m.resting = false;
    o->setPosition(worldPosition);
    return wake(*o);
  }
  return grow(&worldPosition);
}

bool ObjectPool::giveBack(Object& object) {
  auto it = index_.find(&object);
  // The handle check turns away another object that now lives at a dead clone's address.
  if (it == index_.end() || members_[it->second].object.get() != &object)
    throw std::invalid_argument("object pool: " + object.path() + " was not handed out by this pool");
  Member& m = members_[it->second];
  if (m.resting) return false;
  // Set before switching off, so a second giveBack from onDisable returns false.
  m.resting = true;
  object.setActive(false);
  engine_.endLife(object);
  resting_.push_back(it->second);
  return true;
}

void ObjectPool::destroyResting() {
  for (std::size_t i : resting_) {
    Member& m = members_[i];
    if (Object* o = m.object.get()) {
      index_.erase(o);
      engine_.destroy(o);
    }
    // Emptied now, so size() stops counting the clone although it lives until the frame ends.
    m.object.reset();
    m.resting = false;
  }
  resting_.clear();
}

std::size_t ObjectPool::size() const {
  std::size_t n = 0;
  for (const Member& m : members_) n += m.object.get() != nullptr;
  return n;
}

}  // namespace engine
