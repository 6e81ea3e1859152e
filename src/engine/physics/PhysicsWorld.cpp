/*
 * Saves up game time and spends it in fixed steps, each of which moves the bodies, collects the
 * colliders' shapes, sweeps them for overlapping pairs and reports the pairs that the step before
 * did not have. Colliders are known by rising contact ids, so a pair of ids names one contact and
 * outlives a pointer that has gone stale. Components that leave only empty their slot, because
 * callbacks can make them leave in the middle of a step; compact() closes the gaps at the start
 * and end of a step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Invariant.h"
#include "engine/core/LentVector.h"
#include "engine/core/Log.h"
#include "engine/core/RunningWork.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/TriggerCollider.h"

namespace engine {
namespace {
// Frames longer than this many steps drop the rest instead of catching up forever.
constexpr int kMaxStepsPerFrame = 64;
// Game deltas and the fixed step are floats; a frame of exactly one step must not come out short.
constexpr double kStepSlack = 1e-6;

// The id must still match: a collider switched off and on again since the pair was found has a new
// one, and the old contact is not its own.
bool takesPart(const TriggerCollider& c, std::uint64_t id) {
  return c.contactId() == id && c.isActiveAndEnabled() && !c.object().destroying();
}

// Collects handles before anything is called, so callbacks that add or remove components do not
// disturb the walk over an object's list.
void gatherReceivers(const TriggerCollider& c, std::vector<Handle<Component>>& out) {
  auto addFrom = [&](const Object& o) {
    if (o.destroying()) return;
    for (const auto& comp : o.components())
      if (comp->isActiveAndEnabled()) out.emplace_back(comp.get());
  };
  addFrom(c.object());
  // When the body sits on the collider's own object this is skipped, or its components would hear
  // of the contact twice.
  if (const Body2D* body = c.attachedBody(); body && &body->object() != &c.object()) addFrom(body->object());
}

void deliver(std::vector<Handle<Component>>& receivers, TriggerCollider& other) {
  for (auto& h : receivers) {
    Component* c = h.get();
    // Checked again right before each call, since an earlier receiver may have destroyed this one
    // or switched it off.
    if (!c || !c->isActiveAndEnabled() || c->object().destroying()) continue;
    RunningWork work("trigger contact", c);
    c->onTriggerEnter(other);
  }
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

void PhysicsWorld::frame() {
  const float fixed = engine_.time().fixedDeltaTime();
  // Written as a negated comparison so that NaN is caught as well. The flag keeps the log to one
  // message until a good step has been seen again.
  if (!(fixed > 0.0f) || !std::isfinite(fixed)) {
    if (!reportedBadStep_) log::error("physics: the fixed step must be a positive number of seconds; no steps run");
    reportedBadStep_ = true;
    return;
  }
  reportedBadStep_ = false;
  accumulator_ += engine_.time().deltaTime();
  int taken = 0;
  // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 stays for the next frame.
  while (accumulator_ + kStepSlack >= fixed) {
    if (taken == kMaxStepsPerFrame) {
      // The remainder goes too: with a step of 0.02, 64 steps cover 1.28 seconds, so a frame of 2
      // seconds loses 0.72.
      accumulator_ = 0.0;
      break;
    }
    accumulator_ -= fixed;
    simulate(fixed);
    ++taken;
  }
  // A step taken on the slack leaves a tiny negative rest, which must not be carried over as a
  // debt.
  if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void PhysicsWorld::simulate(float dt) {
  ++steps_;
  // Closes the slots emptied since the last step; the call at the end does the same for those
  // emptied by callbacks.
  compact();
  moveBodies(dt);
  findOverlaps();
  LentVector<ContactKey> begun(begun_);
  // Both lists must be sorted. With overlaps (1,2) and (1,3) and old contacts (1,2) and (2,3),
  // only (1,3) has begun.
  std::set_difference(overlaps_.begin(), overlaps_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(*begun));
  // Swapped before any report, so that touching() answers for this step inside callbacks and
  // remove() erases from the current contacts. The old list becomes the buffer for the next step.
  contacts_.swap(overlaps_);
  for (const ContactKey& key : *begun) report(key);
  compact();
}

void PhysicsWorld::moveBodies(float dt) {
  for (Body2D* b : bodies_) {
    if (!b || !b->simulated() || !b->isActiveAndEnabled()) continue;
    const Vec2 v = b->velocity();
    if (v.x == 0.0f && v.y == 0.0f) continue;
    Object& o = b->object();
    const Vec3 p = o.position();
    o.setPosition({p.x + v.x * dt, p.y + v.y * dt, p.z});
  }
}

void PhysicsWorld::findOverlaps() {
  entries_.clear();
  // The id is compared with itself here, so only the running and destroying checks decide.
  for (TriggerCollider* c : colliders_)
    if (c && takesPart(*c, c->contactId()))
      entries_.push_back({c->contactId(), c, &c->object(), c->attachedBody(), c->worldShape()});
  // Sweep along x: only shapes whose x ranges meet are tested.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.shape.minX() != b.shape.minX() ? a.shape.minX() < b.shape.minX() : a.id < b.id;
  });
  overlaps_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    const float reach = a.shape.maxX();
    // Sorted by left edge, the first shape starting beyond the reach ends the search. If a ends at
    // 2, one starting at 2 is still tested and one at 2.1 stops the loop.
    for (std::size_t j = i + 1; j < entries_.size() && entries_[j].shape.minX() <= reach; ++j) {
      const Entry& b = entries_[j];
      if (a.object == b.object || (a.body && a.body == b.body)) continue;
      if (!overlaps(a.shape, b.shape)) continue;
      // The lower id goes first whatever the sweep order, so a lasting pair has the same key in
      // every step.
      overlaps_.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
    }
  }
  std::sort(overlaps_.begin(), overlaps_.end());
}

void PhysicsWorld::report(const ContactKey& key) {
  // Colliders stay in memory until the end of the frame, but an earlier callback of this step may
  // have switched one off (its contact ended) or switched it off and on again (a new id).
  TriggerCollider* a = colliderWithId(key.first);
  TriggerCollider* b = colliderWithId(key.second);
  if (!a || !b || !takesPart(*a, key.first) || !takesPart(*b, key.second)) return;
  LentVector<Handle<Component>> lent(receivers_);
  std::vector<Handle<Component>>& receivers = *lent;
  gatherReceivers(*a, receivers);
  deliver(receivers, *b);
  // Without this the first side's components would be called again, with their own collider as the
  // other one.
  receivers.clear();
  // The other side hears of the contact even when the first side's callbacks switched something
  // off: it did begin. Only components still running are called.
  gatherReceivers(*b, receivers);
  deliver(receivers, *a);
}

TriggerCollider* PhysicsWorld::colliderWithId(std::uint64_t id) const {
  // Ids are handed out rising and slots are only ever appended or squeezed, so the ids of the
  // slots stay sorted.
  auto it = std::lower_bound(colliderIds_.begin(), colliderIds_.end(), id);
  // An emptied slot keeps its id in the list until the next compact, so a match can still give
  // null.
  if (it == colliderIds_.end() || *it != id) return nullptr;
  return colliders_[static_cast<std::size_t>(it - colliderIds_.begin())];
}

bool PhysicsWorld::touching(const TriggerCollider& a, const TriggerCollider& b) const {
  // Id 0 means not listed, and such a collider has no contacts.
  if (a.contactId() == 0 || b.contactId() == 0) return false;
  const ContactKey key{std::min(a.contactId(), b.contactId()), std::max(a.contactId(), b.contactId())};
  return std::binary_search(contacts_.begin(), contacts_.end(), key);
}

void PhysicsWorld::add(Body2D& body) {
  if (body.world_) return;
  body.world_ = this;
  // The slot is the index in the list, which lets remove() find the body without a search.
  body.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
  if constexpr (kCheckInvariants) validate();
}

void PhysicsWorld::remove(Body2D& body) {
  if (body.world_ != this) return;
  // Erasing the element instead would shift later bodies away from their slot_.
  bodies_[body.slot_] = nullptr;
  body.world_ = nullptr;
  body.slot_ = -1;
  holes_ = true;
  if constexpr (kCheckInvariants) validate();
}

void PhysicsWorld::add(TriggerCollider& collider) {
  if (collider.world_) return;
  collider.world_ = this;
  // A fresh id is higher than those handed out before, so appending keeps colliderIds_ sorted for
  // the binary search.
  collider.contactId_ = nextContactId_++;
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
  colliderIds_.push_back(collider.contactId_);
  if constexpr (kCheckInvariants) validate();
}

void PhysicsWorld::remove(TriggerCollider& collider) {
  if (collider.world_ != this) return;
  colliders_[collider.slot_] = nullptr;
  // Its contacts end now; taking part again later gives it a new id, so they begin anew.
  const std::uint64_t id = collider.contactId_;
  // remove_if keeps the order of the rest, which set_difference and touching() need.
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [id](const ContactKey& k) { return k.first == id || k.second == id; }),
                  contacts_.end());
  collider.world_ = nullptr;
  collider.contactId_ = 0;
  collider.slot_ = -1;
  holes_ = true;
  if constexpr (kCheckInvariants) validate();
}

void PhysicsWorld::compact() {
  if (!holes_) return;
  // Moves entries down in place, keeping their order: A, null, C becomes A, C with slots 0 and 1.
  // The write index never passes the one being read.
  auto squeeze = [](auto& list) {
    std::size_t out = 0;
    for (auto* p : list) {
      if (!p) continue;
      p->slot_ = static_cast<int>(out);
      list[out++] = p;
    }
    list.resize(out);
  };
  squeeze(bodies_);
  squeeze(colliders_);
  // Rebuilt from the squeezed list, which drops the ids of colliders that left.
  colliderIds_.clear();
  for (const TriggerCollider* c : colliders_) colliderIds_.push_back(c->contactId_);
  holes_ = false;
  if constexpr (kCheckInvariants) validate();
}

void PhysicsWorld::validate() const {
  VELORINE_INVARIANT_ALWAYS(colliderIds_.size() == colliders_.size(), "collider slots: one contact id per slot");
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (i > 0)
      VELORINE_INVARIANT_ALWAYS(colliderIds_[i - 1] < colliderIds_[i], "collider slots: contact ids rise with the slots");
    const TriggerCollider* c = colliders_[i];
    if (!c) {
      VELORINE_INVARIANT_ALWAYS(holes_, "collider slots: an empty slot only until the next compact");
      continue;
    }
    VELORINE_INVARIANT_ALWAYS(c->world_ == this && c->slot_ == static_cast<int>(i),
                              "collider slots: each collider knows its slot");
    VELORINE_INVARIANT_ALWAYS(c->contactId_ != 0 && c->contactId_ == colliderIds_[i],
                              "collider slots: each collider keeps the id of its slot");
    // add() can run this check, so a collider must already count as running when it joins.
    VELORINE_INVARIANT_ALWAYS(c->isActiveAndEnabled(), "collider slots: every listed collider is running");
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const Body2D* b = bodies_[i];
    if (!b) {
      VELORINE_INVARIANT_ALWAYS(holes_, "body slots: an empty slot only until the next compact");
      continue;
    }
    VELORINE_INVARIANT_ALWAYS(b->world_ == this && b->slot_ == static_cast<int>(i), "body slots: each body knows its slot");
  }
  for (const ContactKey& k : contacts_)
    VELORINE_INVARIANT_ALWAYS(colliderWithId(k.first) && colliderWithId(k.second),
                              "collider slots: every contact is between listed colliders");
}

}  // namespace engine
