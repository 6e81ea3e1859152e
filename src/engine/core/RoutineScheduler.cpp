/*
 * Drives coroutine routines and delayed calls from two steps in each frame. A routine gets a slot
 * in start and runs to its first wait; the wait functions at the top write what it waits for into
 * the RoutineState shared by its whole chain of awaited routines, and due reads that to decide
 * when resume continues it. Stopping or cancelling marks an entry and takes it off its owner's
 * list at once, while the slot is recycled later by a sweep, because the frame loops are still
 * walking the slot lists. Slots get reused, so a routine handle carries an id as well.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Invariant.h"
#include "engine/core/Object.h"
#include "engine/core/RunningWork.h"
#include "engine/core/Time.h"

namespace engine {

// Hands control straight to the awaiting routine when an awaited one ends, so the caller continues
// within the same resume, without waiting for a frame. A root has no parent: the no-op handle
// returns control to RoutineScheduler::resume, with the frame still suspended at its end so that
// done() and the stored error can be read.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    p.state->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

namespace detail {
namespace {
// Needs the promise's state to be set: start does it for a root and Routine::await_suspend for an
// awaited routine, both before the body runs.
RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void beginWait(Routine::Handle h, WaitKind kind, double seconds) {
  RoutineState& s = stateOf(h);
  const Time& t = s.scheduler->time();
  s.kind = kind;
  s.sinceFrame = t.frameCount();
  // The target is an absolute clock value: a wait of 1.5 s begun at game time 10.0 ends at 11.5.
  if (kind == WaitKind::GameSeconds) s.until = t.time() + seconds;
  if (kind == WaitKind::RealSeconds) s.until = t.realTime() + seconds;
  // The innermost routine is the one to continue later; resuming the root instead would skip past
  // a co_await that has not finished.
  s.current = h;
}

namespace {
// Predicates of awaiters made but not yet awaited: one at a time in practice (the awaiter is made
// in the co_await that takes it at once), so a short list does; a WaitUntil made and never
// awaited leaves its predicate here.
std::vector<std::pair<std::uint64_t, std::function<bool()>>>& heldPredicates() {
  static std::vector<std::pair<std::uint64_t, std::function<bool()>>> held;
  return held;
}
}  // namespace

// Numbers start at 1 and are shared by all schedulers, as is the list, so a number identifies one
// predicate across the program.
std::uint64_t holdPredicate(std::function<bool()> predicate) {
  static std::uint64_t next = 0;
  heldPredicates().emplace_back(++next, std::move(predicate));
  return next;
}

void beginWaitUntil(Routine::Handle h, std::uint64_t held) {
  RoutineState& s = stateOf(h);
  s.kind = WaitKind::Until;
  s.sinceFrame = s.scheduler->time().frameCount();
  // Cleared first, so that a number not found in the list leaves no predicate, which due treats as
  // not yet true.
  s.predicate = nullptr;
  auto& list = heldPredicates();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->first == held) {
      s.predicate = std::move(it->second);
      list.erase(it);
      break;
    }
  s.current = h;
}
}  // namespace detail

// A wait of n seconds ends on the first frame whose clock has reached the target; the small slack
// keeps 60 frames of 1/60 s from missing one second by a rounding error.
static constexpr double kSlack = 1e-6;

RoutineScheduler::~RoutineScheduler() { clear(); }

// Entries already stopped or cancelled are off their owner's list, and that owner may be gone by
// now, so only live ones reset the head kept in the component. Frames are destroyed by hand
// because a coroutine handle does not own its frame; emptying the deque alone would leak them.
void RoutineScheduler::clear() {
  for (auto& e : entries_) {
    if (e.inUse && !e.stopped && e.owner) e.owner->routineHead_ = -1;
    destroyEntry(e);
  }
  for (auto& d : delayed_)
    if (d.inUse && !d.cancelled && d.owner) d.owner->invokeHead_ = -1;
  entries_.clear();
  order_.clear();
  freeEntries_.clear();
  delayed_.clear();
  delayedOrder_.clear();
  delayedAdded_.clear();
  freeDelayed_.clear();
  liveRoutines_ = liveInvokes_ = 0;
  needsSweep_ = delayedNeedsSweep_ = false;
}

// ---- owner lists ------------------------------------------------------------------------------

void RoutineScheduler::linkRoutine(std::int32_t slot) {
  Entry& e = entries_[slot];
  e.prevOfOwner = -1;
  e.nextOfOwner = -1;
  if (!e.owner) return;
  // New routines go to the front: with the head at slot 2, linking slot 5 gives 5 -> 2, slot 2
  // gets 5 as its previous, and the head becomes 5.
  e.nextOfOwner = e.owner->routineHead_;
  if (e.nextOfOwner >= 0) entries_[e.nextOfOwner].prevOfOwner = slot;
  e.owner->routineHead_ = slot;
}

void RoutineScheduler::unlinkRoutine(std::int32_t slot) {
  Entry& e = entries_[slot];
  if (!e.owner) return;
  if (e.nextOfOwner >= 0) entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
  // A slot without a previous one must be the head, so the owner's head moves on to the next slot,
  // or to -1 when the list is now empty.
  if (e.prevOfOwner >= 0) {
    entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
  } else {
    VELORINE_INVARIANT(e.owner->routineHead_ == slot, "routines: an owner's list starts at its first routine");
    e.owner->routineHead_ = e.nextOfOwner;
  }
  e.prevOfOwner = e.nextOfOwner = -1;
}

void RoutineScheduler::linkInvoke(std::int32_t slot) {
  Delayed& d = delayed_[slot];
  d.prevOfOwner = -1;
  d.nextOfOwner = -1;
  if (!d.owner) return;
  d.nextOfOwner = d.owner->invokeHead_;
  if (d.nextOfOwner >= 0) delayed_[d.nextOfOwner].prevOfOwner = slot;
  d.owner->invokeHead_ = slot;
}

void RoutineScheduler::unlinkInvoke(std::int32_t slot) {
  Delayed& d = delayed_[slot];
  if (!d.owner) return;
  if (d.nextOfOwner >= 0) delayed_[d.nextOfOwner].prevOfOwner = d.prevOfOwner;
  if (d.prevOfOwner >= 0) {
    delayed_[d.prevOfOwner].nextOfOwner = d.nextOfOwner;
  } else {
    VELORINE_INVARIANT(d.owner->invokeHead_ == slot, "delayed calls: an owner's list starts at its first call");
    d.owner->invokeHead_ = d.nextOfOwner;
  }
  d.prevOfOwner = d.nextOfOwner = -1;
}

// ---- routines ---------------------------------------------------------------------------------

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  std::int32_t slot;
  if (!freeEntries_.empty()) {
    slot = freeEntries_.back();
    freeEntries_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.id = nextId_++;
  e.root = routine.release();
  // The promises keep a plain pointer to this state, so it lives on the heap at a fixed address; a
  // reused slot only resets its content.
  if (!e.state) e.state = std::make_unique<detail::RoutineState>();
  *e.state = detail::RoutineState{};
  e.state->scheduler = this;
  e.state->current = e.root;
  e.root.promise().state = e.state.get();
  e.owner = owner;
  e.inUse = true;
  e.stopped = false;
  linkRoutine(slot);
  order_.push_back(slot);
  ++liveRoutines_;
  // The entry is linked, listed and counted before its first run, so the body can already stop
  // itself or its owner's routines. A routine that ends in that run still yields a handle, for
  // which running is false; an exception from it leaves through start.
  RoutineHandle handle{e.id, slot};
  resume(slot);  // runs up to its first wait, like any start
  return handle;
}

void RoutineScheduler::destroyEntry(Entry& e) {
  if (e.root) {
    // The handle is emptied before the frame goes, so that destructors running inside destroy()
    // and coming back to this entry find nothing to destroy twice.
    auto root = std::exchange(e.root, {});
    root.destroy();
  }
}

void RoutineScheduler::markStopped(std::int32_t slot) {
  Entry& e = entries_[slot];
  if (e.stopped || !e.inUse) return;
  e.stopped = true;
  unlinkRoutine(slot);
  --liveRoutines_;
  needsSweep_ = true;
  // A routine that is being resumed, directly or further out in a nested start, cannot lose its
  // frame while its code is on the stack; resume destroys it once control is back.
  if (!isRunning(e.id)) destroyEntry(e);
}

void RoutineScheduler::resume(std::int32_t slot) {
  Entry* e = &entries_[slot];
  if (e->stopped || !e->root || e->root.done()) return;
  const std::uint64_t id = e->id;
  runningIds_.push_back(id);
  e->state->kind = detail::WaitKind::None;
  // The wait is over: what its predicate captured goes now, not when the slot is next used.
  e->state->predicate = nullptr;
  auto target = e->state->current;
  RunningWork work("routine", e->owner);
  target.resume();
  runningIds_.pop_back();
  e = &entries_[slot];
  std::exception_ptr error;
  if (e->root.done()) {
    // Copied out first, because the promise holding the error dies with the frame in markStopped.
    error = e->root.promise().error;
    markStopped(slot);
  }
  // Covers a routine stopped during its own run, whose frame markStopped had to leave alone.
  if (e->stopped) destroyEntry(*e);
  // Thrown while work is still in scope, so that its destructor sees the exception and records
  // which routine it came from.
  if (error) std::rethrow_exception(error);
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
  return std::find(runningIds_.begin(), runningIds_.end(), id) != runningIds_.end();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!handle || handle.slot < 0 || static_cast<std::size_t>(handle.slot) >= entries_.size()) return;
  const Entry& e = entries_[handle.slot];
  // The slot may have a new tenant: a handle with id 7 and slot 3 does nothing once slot 3 holds
  // routine 12.
  if (!e.inUse || e.id != handle.id) return;
  markStopped(handle.slot);
}

// Ends because markStopped unlinks the head each time, which moves routineHead_ to the next slot
// and finally to -1.
void RoutineScheduler::stopAll(const Component* owner) {
  if (!owner) return;
  while (owner->routineHead_ >= 0) markStopped(owner->routineHead_);
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  if (!handle || handle.slot < 0 || static_cast<std::size_t>(handle.slot) >= entries_.size()) return false;
  const Entry& e = entries_[handle.slot];
  return e.inUse && e.id == handle.id && !e.stopped && e.root && !e.root.done();
}

bool RoutineScheduler::due(const detail::RoutineState& s, bool endOfFrame) const {
  using detail::WaitKind;
  // The starting frame is not checked here, so a wait begun earlier in a frame ends in that same
  // frame. A pass visits a slot once, so a routine that waits for the end of the frame again stays
  // until the next pass.
  if (endOfFrame) return s.kind == WaitKind::EndOfFrame;
  // Even a wait of 0 seconds takes a frame: begun in frame 100, it is first tested in frame 101.
  if (s.sinceFrame >= time_.frameCount()) return false;
  switch (s.kind) {
    case WaitKind::GameSeconds: return time_.time() + kSlack >= s.until;
    case WaitKind::RealSeconds: return time_.realTime() + kSlack >= s.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return s.predicate && s.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::sweep() {
  // With a routine still on the stack, its resume has yet to return to its slot, so recycling
  // waits for a later sweep.
  if (!needsSweep_ || !runningIds_.empty()) return;
  std::size_t out = 0;
  // Closes the gaps in place and keeps the starting order: 4, 1, 7 with slot 1 stopped becomes 4,
  // 7, and slot 1 goes to the free list.
  for (std::int32_t slot : order_) {
    Entry& e = entries_[slot];
    if (!e.stopped) {
      order_[out++] = slot;
      continue;
    }
    e.inUse = false;
    e.owner = nullptr;
    if (e.state) e.state->predicate = nullptr;
    freeEntries_.push_back(slot);
  }
  order_.resize(out);
  needsSweep_ = false;
}

void RoutineScheduler::resumeDue() {
  // The length is fixed up front, so routines started by the loop are left for the next frame.
  // Indexing matters too: their push_back may move the vector's storage, which would break an
  // iterator.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t slot = order_[i];
    Entry& e = entries_[slot];
    if (!e.stopped && e.root && due(*e.state, false)) resume(slot);
  }
  sweep();

  // Delayed calls: those added while running wait for the next frame.
  inDelayed_ = true;
  const std::size_t m = delayedOrder_.size();
  for (std::size_t i = 0; i < m; ++i) {
    const std::int32_t slot = delayedOrder_[i];
    Delayed& d = delayed_[slot];  // stays in place: delayed_ is a deque
    if (d.cancelled) continue;
    const auto life = d.life.lock();
    if (!life || !life->alive || d.owner->object().lifeGeneration() != d.lifeGeneration) {
      // The owner is gone, or its object went back to a pool since: this call belongs to a life
      // that is over.
      markCancelled(slot);
      continue;
    }
    if (d.sinceFrame >= time_.frameCount() || time_.time() + kSlack < d.due) continue;
    RunningWork work("delayed call", d.owner);
    // A negative interval means a single call; zero or more repeats.
    if (d.interval >= 0.0f) {
      // Counts on from the previous due time, not from now, so repeats do not drift. At most one
      // call runs per frame: with interval 0.5, due 2.0 and the clock at 2.6, it runs, becomes due
      // at 2.5 and runs again next frame. The minimum step keeps an interval of 0 moving forward.
      d.due += std::max(d.interval, 1e-4f);
      auto fn = d.fn;  // the call may cancel itself
      fn();
    } else {
      // Cancelled before it runs, so inside the call isInvoking no longer reports it, and a new
      // invoke under the same name is a separate entry.
      markCancelled(slot);
      auto fn = std::move(d.fn);
      fn();
    }
  }
  inDelayed_ = false;
  sweepDelayed();
  for (std::int32_t slot : delayedAdded_) delayedOrder_.push_back(slot);
  delayedAdded_.clear();
}

void RoutineScheduler::resumeEndOfFrame() {
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t slot = order_[i];
    Entry& e = entries_[slot];
    if (!e.stopped && e.root && due(*e.state, true)) resume(slot);
  }
  sweep();
}

// ---- delayed calls ----------------------------------------------------------------------------

void RoutineScheduler::invoke(Component* owner, const std::string& name, float delay, float interval,
                              std::function<void()> fn) {
  std::int32_t slot;
  if (!freeDelayed_.empty()) {
    slot = freeDelayed_.back();
    freeDelayed_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(delayed_.size());
    delayed_.emplace_back();
  }
  Delayed& d = delayed_[slot];
  d.owner = owner;
  d.life.reset();
  d.lifeGeneration = 0;
  if (owner) {
    d.life = owner->lifetime();
    d.lifeGeneration = owner->object().lifeGeneration();
  }
  d.name = name;
  // A negative delay counts as 0, and sinceFrame still holds the call back until a later frame.
  d.due = time_.time() + std::max(0.0f, delay);
  d.interval = interval;
  d.sinceFrame = time_.frameCount();
  d.fn = std::move(fn);
  d.inUse = true;
  d.cancelled = false;
  linkInvoke(slot);
  ++liveInvokes_;
  (inDelayed_ ? delayedAdded_ : delayedOrder_).push_back(slot);
}

// Leaves fn and the slot as they are; what the function captured is released in sweepDelayed, not
// at the moment of cancelling.
void RoutineScheduler::markCancelled(std::int32_t slot) {
  Delayed& d = delayed_[slot];
  if (d.cancelled || !d.inUse) return;
  d.cancelled = true;
  unlinkInvoke(slot);
  --liveInvokes_;
  delayedNeedsSweep_ = true;
}

void RoutineScheduler::sweepDelayed() {
  if (!delayedNeedsSweep_ || inDelayed_) return;
  std::size_t out = 0;
  for (std::int32_t slot : delayedOrder_) {
    Delayed& d = delayed_[slot];
    if (!d.cancelled) {
      delayedOrder_[out++] = slot;
      continue;
    }
    d.inUse = false;
    d.owner = nullptr;
    d.life.reset();
    d.fn = nullptr;
    freeDelayed_.push_back(slot);
  }
  delayedOrder_.resize(out);
  delayedNeedsSweep_ = false;
}

void RoutineScheduler::cancelInvoke(const Component* owner, const std::string* name) {
  if (!owner) return;
  for (std::int32_t slot = owner->invokeHead_; slot >= 0;) {
    // Read before cancelling, since unlinkInvoke resets the link to -1 and the walk would stop
    // there.
    const std::int32_t next = delayed_[slot].nextOfOwner;
    // Names need not be unique: each of the owner's calls with this name is cancelled, or all of
    // them when name is null.
    if (!name || delayed_[slot].name == *name) markCancelled(slot);
    slot = next;
  }
}

bool RoutineScheduler::isInvoking(const Component* owner, const std::string& name) const {
  if (!owner) return false;
  for (std::int32_t slot = owner->invokeHead_; slot >= 0; slot = delayed_[slot].nextOfOwner)
    if (delayed_[slot].name == name) return true;
  return false;
}

// Must run while the owner still exists, because the heads of both lists are stored in it.
void RoutineScheduler::forgetOwner(Component* owner) {
  stopAll(owner);
  cancelInvoke(owner, nullptr);
}

// ---- invariants -------------------------------------------------------------------------------

void RoutineScheduler::checkInvariants() const {
  std::size_t routines = 0, invokes = 0;
  for (std::int32_t slot : order_) {
    const Entry& e = entries_[slot];
    VELORINE_INVARIANT(e.inUse, "routines: every listed slot is in use");
    // Stopped entries stay listed and in use until the sweep, but have already left the count and
    // the owner's list.
    if (e.stopped) continue;
    ++routines;
    if (!e.owner) continue;
    if (e.prevOfOwner < 0) {
      VELORINE_INVARIANT(e.owner->routineHead_ == slot, "routines: an owner's list starts at its first routine");
    } else {
      VELORINE_INVARIANT(entries_[e.prevOfOwner].nextOfOwner == slot, "routines: owner lists link both ways");
      VELORINE_INVARIANT(entries_[e.prevOfOwner].owner == e.owner, "routines: an owner's list holds only its own");
    }
  }
  VELORINE_INVARIANT(routines == liveRoutines_, "routines: the count matches the live slots");
  // Calls made during the delayed pass sit in the second list but are counted from the start, so
  // both lists are needed to match liveInvokes_.
  for (const auto* list : {&delayedOrder_, &delayedAdded_})
    for (std::int32_t slot : *list) {
      const Delayed& d = delayed_[slot];
      VELORINE_INVARIANT(d.inUse, "delayed calls: every listed slot is in use");
      if (d.cancelled) continue;
      ++invokes;
      if (!d.owner) continue;
      if (d.prevOfOwner < 0) {
        VELORINE_INVARIANT(d.owner->invokeHead_ == slot, "delayed calls: an owner's list starts at its first call");
      } else {
        VELORINE_INVARIANT(delayed_[d.prevOfOwner].nextOfOwner == slot, "delayed calls: owner lists link both ways");
      }
    }
  VELORINE_INVARIANT(invokes == liveInvokes_, "delayed calls: the count matches the live slots");
}

}  // namespace engine
