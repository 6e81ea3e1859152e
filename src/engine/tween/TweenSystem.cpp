/*
 * Owns the pool of tween slots and drives it once per frame. A new tween takes a free slot, is
 * linked into its owner's list and waits in a pending list; the next update moves it to the active
 * list, advances its clock and renders it. Killing only marks a slot, and the sweep at the end of
 * an update gives it back, so callbacks can kill tweens while lists are being walked. Tweens added
 * to a sequence leave the owner lists and the active list and live and die with their parent.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Invariant.h"
#include "engine/core/Object.h"
#include "engine/core/RunningWork.h"

namespace engine {
namespace {
// Entries are kept in time order (ties in the order added), which is the order they run in.
void insertEntry(detail::TweenSlot& q, detail::SequenceEntry e) {
  // Stepping past equal times puts a newcomer behind its ties: with entries at 0, 0.5 and 0.5,
  // another at 0.5 becomes the fourth.
  auto pos = q.entries.begin();
  while (pos != q.entries.end() && pos->at <= e.at) ++pos;
  q.entries.insert(pos, std::move(e));
}

void checkSeconds(float seconds, const char* what) {
  // Zero is accepted; NaN and infinity are refused here, before they can reach a clock or a
  // timeline length.
  if (!std::isfinite(seconds) || seconds < 0.0f)
    throw std::invalid_argument(std::string("tween: ") + what + " must be a finite number of seconds, not negative");
}
}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

void TweenSystem::frameStep() {
  const Time& t = engine_.time();
  // Both clocks are passed on, because each tween picks scaled or real time by its own realTime
  // flag.
  update(t.deltaTime(), t.realDeltaTime());
}

TweenSystem::~TweenSystem() {
  // Handles held past this point (in objects torn down later) read as stale.
  markDead();
}

// ---- creation ---------------------------------------------------------------------------------

template <class T>
Tween TweenSystem::makeTween(const Tracked& target, std::function<T()> get, std::function<void(T)> set, T end,
                             float duration) {
  // Arguments are checked before a slot is taken, so a refused call leaves no half-made tween in
  // the pool.
  if (!get || !set) throw std::invalid_argument("tween: a getter and a setter are required");
  checkSeconds(duration, "duration");
  const std::int32_t index = allocate(&target);
  Slot& s = slots_[index];
  s.kind = tweenValueKind<T>();
  s.access = detail::TweenAccessor<T>{std::move(get), std::move(set)};
  s.end = TweenValue::of(end);
  s.duration = duration;
  return Tween(TweenRef(this, index, s.generation));
}

Tween TweenSystem::to(const Tracked& target, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
  return makeTween<float>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenSystem::to(const Tracked& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                      float duration) {
  return makeTween<Vec2>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenSystem::to(const Tracked& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                      float duration) {
  return makeTween<Vec3>(target, std::move(get), std::move(set), end, duration);
}
Tween TweenSystem::to(const Tracked& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                      float duration) {
  return makeTween<Color>(target, std::move(get), std::move(set), end, duration);
}

namespace {
void checkJump(float power, int jumps) {
  if (!std::isfinite(power)) throw std::invalid_argument("tween: jump power must be a finite number");
  if (jumps < 1) throw std::invalid_argument("tween: a jump needs at least one hop");
}
}  // namespace

Tween TweenSystem::jump(const Tracked& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                        float power, int jumps, float duration, bool snapping) {
  // This has to come before makeTween: a throw after it would leave an ordinary tween running that
  // the caller has no handle to.
  checkJump(power, jumps);
  Tween t = makeTween<Vec2>(target, std::move(get), std::move(set), end, duration);
  Slot& s = slots_[t.ref().index()];
  s.isJump = true;
  s.jumpPower = power;
  s.jumpCount = jumps;
  s.snapping = snapping;
  return t;
}

Tween TweenSystem::jump(const Tracked& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float power, int jumps, float duration, bool snapping) {
  checkJump(power, jumps);
  Tween t = makeTween<Vec3>(target, std::move(get), std::move(set), end, duration);
  Slot& s = slots_[t.ref().index()];
  s.isJump = true;
  s.jumpPower = power;
  s.jumpCount = jumps;
  s.snapping = snapping;
  return t;
}

Sequence TweenSystem::sequence() {
  // Without a target the sequence sits in no owner's list, so killing or pausing by target does
  // not find it. It still ends when a child's target is gone, through targetsAlive.
  const std::int32_t index = allocate(nullptr);
  Slot& s = slots_[index];
  s.isSequence = true;
  // Replaces the slot's default of OutQuad, which would bend the timing of the children.
  s.ease = Ease::Linear;
  return Sequence(TweenRef(this, index, s.generation));
}

Sequence TweenSystem::sequence(const Tracked& target) {
  // With a target the sequence is linked like a tween, so kill, pause and play on that target
  // reach it as a whole.
  const std::int32_t index = allocate(&target);
  Slot& s = slots_[index];
  s.isSequence = true;
  s.ease = Ease::Linear;
  return Sequence(TweenRef(this, index, s.generation));
}

// ---- slots and lists --------------------------------------------------------------------------

std::int32_t TweenSystem::allocate(const Tracked* target) {
  std::int32_t index;
  // A reused slot keeps the generation that release raised, so handles to its former tween do not
  // match the new one.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::int32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.inUse = true;
  if (target) {
    s.target = target;
    s.targetLife = target->lifetime();
    s.owner = target->ownerObject();
    // Remembering the owner's life lets a later step notice that a pooled object has been reused,
    // even though its address is the same.
    if (s.owner) s.ownerLife = s.owner->lifeGeneration();
    link(index);
  }
  // Waiting in the pending list gives the caller time to configure the tween or add it to a
  // sequence before its first step.
  pending_.push_back({index, s.generation});
  ++liveCount_;
  return index;
}

void TweenSystem::release(std::int32_t index) {
  Slot& s = slots_[index];
  // Children are in no list that the sweep walks, so they are given back here, nested sequences
  // included.
  if (s.isSequence)
    for (const auto& e : s.entries)
      if (e.child >= 0) release(e.child);
  // Must come before the reset, which would wipe the neighbour links and the list key that
  // unlinking reads.
  if (s.indexed) unlink(index);
  // Raised before the reset, which carries the generation over; from here on old handles and list
  // entries no longer match.
  ++s.generation;
  s.reset();
  free_.push_back(index);
}

void TweenSystem::link(std::int32_t index) {
  Slot& s = slots_[index];
  s.listKey = s.owner ? static_cast<const Tracked*>(s.owner) : s.target;
  s.prevOfOwner = -1;
  s.nextOfOwner = -1;
  // Three cases follow: a new key already has this slot as its head, an emptied list takes it as
  // head again, and a list with tweens gets it put in front.
  auto [it, fresh] = byOwner_.try_emplace(s.listKey, index);
  if (!fresh && it->second < 0) {
    it->second = index;  // an emptied list taken up again
    --emptyLists_;
  } else if (!fresh) {
    s.nextOfOwner = it->second;
    slots_[it->second].prevOfOwner = index;
    it->second = index;
  }
  s.indexed = true;
}

void TweenSystem::unlink(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.nextOfOwner >= 0) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
  // With a predecessor the links are simply joined. Without one this slot is the head, and the map
  // entry has to move on to the next slot, or to -1 when none is left.
  if (s.prevOfOwner >= 0) {
    slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
  } else {
    auto it = byOwner_.find(s.listKey);
    VELORINE_INVARIANT(it != byOwner_.end() && it->second == index, "tweens: an owner's list starts at its first tween");
    // An emptied list keeps its entry: a pooled object tweened again in its next life finds it
    // there, and making a tween allocates nothing. The empty entries are pruned now and then.
    it->second = s.nextOfOwner;
    if (s.nextOfOwner < 0) ++emptyLists_;
  }
  s.prevOfOwner = s.nextOfOwner = -1;
  s.indexed = false;
  s.listKey = nullptr;
}

TweenSystem::Slot* TweenSystem::live(std::int32_t index, std::uint32_t generation) {
  // A default-made handle has index -1 and ends here. A killed slot also reads as gone, though it
  // keeps its place until the sweep.
  if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return nullptr;
  Slot& s = slots_[index];
  return (s.inUse && s.generation == generation && !s.killed) ? &s : nullptr;
}

bool TweenSystem::targetsAlive(std::int32_t index) const {
  const Slot& s = slots_[index];
  if (s.targetLife && !s.targetLife->alive) return false;
  if (!sameLife(s)) return false;
  // A sequence is only as alive as its children: one destroyed target, at any depth, ends the
  // whole timeline.
  if (s.isSequence)
    for (const auto& e : s.entries)
      if (e.child >= 0 && !targetsAlive(e.child)) return false;
  return true;
}

// Only called while the target is alive, and so is its owner.
bool TweenSystem::sameLife(const Slot& s) const {
  // Without an owner, or once the target is dead, there is no life to compare, so the answer is
  // true and the caller's own check of the target decides.
  return !s.owner || !s.targetLife || !s.targetLife->alive || s.owner->lifeGeneration() == s.ownerLife;
}

bool TweenSystem::heldByOwner(const Slot& s) const {
  // Only the Pause rule is answered here, by asking on each step; the Kill rule acts at the moment
  // of deactivation, in objectDeactivated.
  return s.onOwnerDeactivated == OwnerDeactivation::Pause && s.owner && !s.owner->activeInHierarchy();
}

// ---- the frame step ---------------------------------------------------------------------------

void TweenSystem::update(float gameDelta, float realDelta) {
  // What was made since the last step joins now; what callbacks make below waits for the next.
  for (const Listed& l : pending_) {
    Slot& s = slots_[l.index];
    if (s.generation != l.generation || s.parent >= 0) continue;  // gone, or adopted by a sequence
    if (s.killed) {
      release(l.index);
      continue;
    }
    active_.push_back(l);
  }
  pending_.clear();

  const std::size_t n = active_.size();
  // A simulation frame draws nothing, so a tween of looks only has nothing to show between its
  // first step and its last.
  const bool skipLooks = engine_.frameMode() == FrameMode::Simulation;
  // Tweens that begin in this step read their start values before any tween moves, so that two
  // tweens begun together on one value (blendable colours) both start from the same value.
  for (std::size_t i = 0; i < n; ++i) {
    const Listed l = active_[i];
    Slot& s = slots_[l.index];
    // Skips entries whose slot has changed hands as well as tweens that already took their start,
    // so a start is read once per run unless a rewind clears the flag.
    if (s.generation != l.generation || s.killed || s.parent >= 0 || !s.playing || s.startTaken) continue;
    if (heldByOwner(s)) continue;
    // A sequence has no start value of its own, and a dead target must not be read through its
    // getter.
    if (s.isSequence || !targetsAlive(l.index)) continue;
    // Looks ahead without storing the sum, since the second loop does the adding. At a clock of
    // 0.45 with a delay of 0.5, a delta of 0.1 reaches 0.55, so the tween begins in this step.
    if (s.elapsed + (s.realTime ? realDelta : gameDelta) < s.delay) continue;
    takeStartValues(s);
    s.startTaken = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Listed l = active_[i];
    Slot& s = slots_[l.index];
    if (s.generation != l.generation || s.killed || s.parent >= 0) continue;
    // Asked again for each tween, because a callback run earlier in this loop may have destroyed
    // the target.
    if (!targetsAlive(l.index)) {
      markKilled(l.index);  // quietly: its callbacks may point into the destroyed target (or its past life)
      continue;
    }
    // The clock is not advanced for a paused or held tween, so it later goes on from where it
    // stood.
    if (!s.playing || heldByOwner(s)) continue;
    s.elapsed += s.realTime ? realDelta : gameDelta;
    // Only the rendering is skipped; the clock has already moved, so the end still comes on time.
    // The first step is never skipped, because started is not yet set then.
    if (skipLooks && s.looksOnly && s.started && quietBetweenEnds(s) && !endsAt(s, s.elapsed)) continue;
    render(l.index, s.elapsed, false);
  }

  // Sweep what was killed during the step (or since the last one).
  std::size_t out = 0;
  // Survivors are shifted forward in place and keep their order. Children adopted since the last
  // step are dropped from the list but not released, as their sequence now holds them.
  for (const Listed& l : active_) {
    Slot& s = slots_[l.index];
    if (s.generation != l.generation || s.parent >= 0) continue;
    if (s.killed) {
      release(l.index);
      continue;
    }
    active_[out++] = l;
  }
  active_.resize(out);
  // Owners that no longer have tweens (many of them gone) are forgotten once they outnumber the
  // rest; until then their entries wait to be taken up again.
  if (emptyLists_ > 1024 && emptyLists_ > byOwner_.size() / 2) {
    std::erase_if(byOwner_, [](const auto& entry) { return entry.second < 0; });
    emptyLists_ = 0;
  }
  if constexpr (kCheckInvariants) checkInvariants();
}

// ---- control ----------------------------------------------------------------------------------

void TweenSystem::playSlot(std::int32_t index) {
  Slot& s = slots_[index];
  // A finished tween has nothing left to play; restart is the way to run it again. A child is left
  // alone because its sequence's clock drives it.
  if (s.parent >= 0 || s.finished) return;
  s.playing = true;
}

void TweenSystem::pauseSlot(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.parent >= 0) return;
  s.playing = false;
}

void TweenSystem::restartSlot(std::int32_t index, bool includeDelay) {
  Slot& s = slots_[index];
  if (s.parent >= 0) return;
  // Rewinding would write start values into a target that is gone, so the tween is ended without
  // callbacks instead.
  if (!targetsAlive(index)) return markKilled(index);
  ++s.epoch;
  rewindSilently(index);
  // The clock includes the delay, so starting it at the delay skips the wait: with a delay of 0.5
  // it begins at 0.5, the first moment of the first pass.
  s.elapsed = includeDelay ? 0.0 : s.delay;
  s.playing = true;
}

void TweenSystem::rewindSlot(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.parent >= 0) return;
  if (!targetsAlive(index)) return markKilled(index);
  ++s.epoch;
  rewindSilently(index);
  s.elapsed = 0.0;
  s.playing = false;
}

void TweenSystem::completeSlot(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.parent >= 0 || s.finished) return;
  if (!targetsAlive(index)) return markKilled(index);
  ++s.epoch;
  const Phase end = finalPhase(s);
  // Puts the clock exactly at the end of the final pass, whose index counts from zero. With a
  // delay of 0.5, passes of 2 seconds and a final index of 2, that is 0.5 + 3 * 2 = 6.5.
  s.elapsed = s.delay + static_cast<double>(end.pass + 1) * s.duration;
  render(index, s.elapsed, true);
}

void TweenSystem::killSlot(std::int32_t index, bool complete) {
  Slot& s = slots_[index];
  // A child cannot be killed on its own, as its sequence still refers to its slot; it goes when
  // the sequence does.
  if (s.killed || s.parent >= 0) return;
  if (!targetsAlive(index)) return markKilled(index);
  if (complete && !s.finished) {
    completeSlot(index);
    // Going on would call onKill a second time for the same tween.
    if (s.killed) return;  // autoKill already did it
  }
  // Marking comes before the callback, so a kill of the same tween from inside onKill returns at
  // once instead of recursing.
  markKilled(index);
  if (s.onKill) {
    RunningWork work("tween callback", s.target);
    s.onKill();
  }
}

void TweenSystem::markKilled(std::int32_t index) {
  Slot& s = slots_[index];
  if (s.killed) return;
  // The slot stays linked and allocated until the sweep, so a walk that is under way can still
  // step on from it.
  s.killed = true;
  s.playing = false;
  ++s.epoch;
  // A child was taken off the count when it joined its sequence, so only tweens of their own are
  // subtracted here.
  if (s.parent < 0) --liveCount_;
  if (s.isSequence)
    for (const auto& e : s.entries)
      if (e.child >= 0) markKilled(e.child);
}

// ---- by target --------------------------------------------------------------------------------

void TweenSystem::gather(const Tracked& target, std::vector<Listed>& out) {
  // An object's list holds everything it owns; a component's tweens sit in its object's list.
  const Object* owner = target.ownerObject();
  const Tracked* key = owner ? static_cast<const Tracked*>(owner) : &target;
  auto it = byOwner_.find(key);
  if (it == byOwner_.end()) return;
  const bool byObject = owner == &target;
  for (std::int32_t i = it->second; i >= 0; i = slots_[i].nextOfOwner) {
    const Slot& s = slots_[i];
    if (s.killed || !s.targetLife || !s.targetLife->alive || !sameLife(s)) continue;
    // When asked about a component, tweens of the object itself and of its other components are
    // passed over; asked about the object, all of them match.
    if (!byObject && s.target != &target) continue;
    out.push_back({i, s.generation});
  }
}

int TweenSystem::kill(const Tracked& target, bool complete) {
  // Gather first: completing or onKill may start or kill other tweens of this target.
  std::vector<Listed> found;
  gather(target, found);
  int n = 0;
  for (const Listed& l : found) {
    // An earlier callback in this loop may have killed this one or freed it from the list's
    // concern, so it is looked up again and only counted if still live.
    if (!live(l.index, l.generation)) continue;
    killSlot(l.index, complete);
    ++n;
  }
  return n;
}

template <class Fn>
int TweenSystem::forEachInTree(const Object& root, Fn fn) {
  // The root is handled before its children, and the results add up to the number of tweens
  // reached in the whole tree.
  int n = fn(root);
  for (std::size_t i = 0; i < root.childCount(); ++i) n += forEachInTree(*root.child(i), fn);
  return n;
}

int TweenSystem::killTree(const Object& root, bool complete) {
  return forEachInTree(root, [&](const Object& o) { return kill(o, complete); });
}

int TweenSystem::pauseTree(const Object& root) {
  return forEachInTree(root, [&](const Object& o) { return pause(o); });
}

int TweenSystem::playTree(const Object& root) {
  return forEachInTree(root, [&](const Object& o) { return play(o); });
}

void TweenSystem::objectDeactivated(Object& object) {
  auto it = byOwner_.find(&object);
  if (it == byOwner_.end()) return;
  // Killing calls onKill, which may make tweens (they go to the front of the list, behind this
  // walk) or kill others (marked only; lists change at the sweep).
  for (std::int32_t i = it->second; i >= 0;) {
    Slot& s = slots_[i];
    const std::int32_t next = s.nextOfOwner;
    // The owner test covers tweens on the object's components too, since those carry the object as
    // their owner.
    if (!s.killed && s.onOwnerDeactivated == OwnerDeactivation::Kill && s.owner == &object && s.parent < 0)
      killSlot(i, false);
    i = next;
  }
}

void TweenSystem::objectLifeEnded(Object& object) {
  auto it = byOwner_.find(&object);
  if (it == byOwner_.end()) return;
  // Quietly, like a destroyed target: no callback may reach into the life that is over.
  for (std::int32_t i = it->second; i >= 0; i = slots_[i].nextOfOwner)
    if (!slots_[i].killed && slots_[i].parent < 0) markKilled(i);
}

void TweenSystem::killAll(bool complete) {
  // The handles are copied first because onComplete and onKill may make or kill tweens. What they
  // make is not in the copy and survives; pending tweens are included, so those made this frame go
  // as well.
  std::vector<Listed> all;
  all.reserve(active_.size() + pending_.size());
  for (const auto* list : {&active_, &pending_})
    for (const Listed& l : *list)
      if (const Slot* s = live(l.index, l.generation); s && s->parent < 0) all.push_back(l);
  for (const Listed& l : all)
    if (live(l.index, l.generation)) killSlot(l.index, complete);
}

template <class Fn>
int TweenSystem::forEachOfTarget(const Tracked& target, Fn fn) {
  const Object* owner = target.ownerObject();
  const Tracked* key = owner ? static_cast<const Tracked*>(owner) : &target;
  auto it = byOwner_.find(key);
  if (it == byOwner_.end()) return 0;
  const bool byObject = owner == &target;
  int n = 0;
  // Unlike kill, this walks the list itself without a copy, so the function passed in must not
  // link or unlink tweens. Pausing and playing only set a flag.
  for (std::int32_t i = it->second; i >= 0; i = slots_[i].nextOfOwner) {
    Slot& s = slots_[i];
    if (s.killed || !s.targetLife || !s.targetLife->alive || !sameLife(s)) continue;
    if (!byObject && s.target != &target) continue;
    fn(i);
    ++n;
  }
  // Counts the tweens matched, not those changed: play counts a kept, finished tween although
  // playSlot leaves it as it is.
  return n;
}

int TweenSystem::pause(const Tracked& target) {
  return forEachOfTarget(target, [this](std::int32_t i) { pauseSlot(i); });
}

int TweenSystem::play(const Tracked& target) {
  return forEachOfTarget(target, [this](std::int32_t i) { playSlot(i); });
}

bool TweenSystem::isTweening(const Tracked& target) const {
  bool found = false;
  // A paused tween still counts as tweening, a finished one kept for a restart does not. The cast
  // is needed because the shared walk is not const; this function only reads.
  const_cast<TweenSystem*>(this)->forEachOfTarget(target, [&](std::int32_t i) { found |= !slots_[i].finished; });
  return found;
}

void TweenSystem::checkInvariants() const {
  // Walks every list, counts what it meets and compares the totals with the flags in the slots and
  // with the running count of empty lists.
  std::size_t listed = 0;
  std::size_t empty = 0;
  for (const auto& [key, head] : byOwner_) {
    if (head < 0) {
      ++empty;
      continue;
    }
    VELORINE_INVARIANT(static_cast<std::size_t>(head) < slots_.size(), "tweens: a list starts at a slot");
    VELORINE_INVARIANT(slots_[head].prevOfOwner == -1, "tweens: nothing comes before the first of a list");
    for (std::int32_t i = head; i >= 0; i = slots_[i].nextOfOwner) {
      const Slot& s = slots_[i];
      VELORINE_INVARIANT(s.inUse && s.indexed, "tweens: a listed slot is in use");
      VELORINE_INVARIANT(s.listKey == key, "tweens: a slot sits in the list of its own owner");
      VELORINE_INVARIANT(s.parent < 0, "tweens: a sequence's child is not listed");
      if (s.nextOfOwner >= 0)
        VELORINE_INVARIANT(slots_[s.nextOfOwner].prevOfOwner == i, "tweens: the per-target lists link both ways");
      // Lists cannot hold more entries than there are slots, so a loop in the links trips this
      // check instead of running forever.
      VELORINE_INVARIANT(++listed <= slots_.size(), "tweens: a per-target list has no loop");
    }
  }
  std::size_t indexed = 0;
  // Catches the reverse mistake: a slot flagged as listed that no list leads to.
  for (const Slot& s : slots_) indexed += s.indexed;
  VELORINE_INVARIANT(indexed == listed, "tweens: every indexed slot is in a list");
  VELORINE_INVARIANT(empty == emptyLists_, "tweens: the empty lists are counted");
}

// ---- sequences --------------------------------------------------------------------------------

TweenSystem::Slot& TweenSystem::editableSequence(std::int32_t index) {
  Slot& q = slots_[index];
  if (!q.isSequence) throw std::logic_error("tween: only a sequence takes children, intervals and callbacks");
  // A clock above zero counts as started even while the sequence's own delay is still running.
  if (q.started || q.elapsed > 0.0 || q.finished)
    throw std::logic_error("tween: a sequence cannot change once it has started");
  return q;
}

float TweenSystem::placeTime(const Slot& q, Place place, float at) const {
  switch (place) {
    // The end and the last insert time come from the sequence itself, so the given time is ignored
    // for them and only checked for an explicit place.
    case Place::End: return q.duration;
    case Place::WithLast: return q.lastInsertAt;
    case Place::At: break;
  }
  checkSeconds(at, "a sequence time");
  return at;
}

void TweenSystem::addCallbackToSequence(std::int32_t sequence, Place place, float at, std::function<void()> fn) {
  Slot& q = editableSequence(sequence);
  at = placeTime(q, place, at);
  if (!fn) throw std::invalid_argument("tween: a sequence callback cannot be empty");
  detail::SequenceEntry e;
  e.at = at;
  e.callback = std::move(fn);
  // A callback past the end lengthens the timeline so that it is reached: one at 1.5 on a timeline
  // of 1 second makes it 1.5 long.
  q.duration = std::max(q.duration, at);
  q.lastInsertAt = at;
  insertEntry(q, std::move(e));
}

void TweenSystem::addIntervalToSequence(std::int32_t sequence, float seconds, bool prepend) {
  Slot& q = editableSequence(sequence);
  checkSeconds(seconds, "an interval");
  if (prepend) {
    // All entries move by the same amount, so their order holds: after prepending 1 second,
    // entries at 0 and 0.5 start at 1 and 1.5.
    for (auto& e : q.entries) e.at += seconds;
    // The interval now counts as the last thing added, so a join right after it starts at 0.
    q.lastInsertAt = 0.0f;
  } else {
    // Taken before the duration grows, so a join starts together with the interval: appending 1
    // second to a timeline of 2 leaves this at 2 and the duration at 3.
    q.lastInsertAt = q.duration;
  }
  q.duration += seconds;
}

void TweenSystem::addToSequence(std::int32_t sequence, const TweenRef& child, Place place, float at) {
  Slot& q = editableSequence(sequence);
  at = placeTime(q, place, at);
  if (child.system() != this) throw std::invalid_argument("tween: the tween to add is stale or belongs to another engine");
  Slot* c = live(child.index(), child.generation());
  if (!c) throw std::logic_error("tween: cannot add a killed tween to a sequence");
  if (c->parent >= 0) throw std::logic_error("tween: the tween already belongs to a sequence");
  // Climbs from the sequence through its parents. If A holds B, adding A to B is refused because
  // the climb from B arrives at A.
  for (std::int32_t p = sequence; p >= 0; p = slots_[p].parent)
    if (p == child.index()) throw std::logic_error("tween: a sequence cannot contain itself");
  if (c->started || c->elapsed > 0.0 || c->finished)
    throw std::logic_error("tween: cannot add a tween that has already started to a sequence");

  // From here the child is reached through its sequence alone; left in its owner's list, it could
  // be paused or killed behind the sequence's back.
  if (c->indexed) unlink(child.index());
  c->parent = sequence;
  // Undoes a pause made before joining, since play on a child does nothing and could not wake it
  // later.
  c->playing = true;
  --liveCount_;
  // An endless child is given room for one pass, as an infinite length would leave the timeline
  // without an end.
  const int passes = c->loops < 0 ? 1 : c->loops;
  detail::SequenceEntry e;
  e.at = at;
  // With a delay of 0.2 and three passes of 0.5 the length is 1.7; placed at 1, the child
  // stretches a shorter timeline to 2.7.
  e.length = c->delay + c->duration * static_cast<float>(passes);
  e.child = child.index();
  q.duration = std::max(q.duration, at + e.length);
  q.lastInsertAt = at;
  insertEntry(q, std::move(e));
}

}  // namespace engine
