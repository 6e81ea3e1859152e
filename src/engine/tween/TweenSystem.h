#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class Object;

// Runs every tween of an engine; reached with engine.service<TweenSystem>() and stepped once a
// frame at ModuleStep::Tweens, each tween on the clock it chose (game time unless setRealTime).
//
// A tween has a target (an object or component) held weakly: when the target is destroyed the
// tween dies quietly at the next step, without callbacks. Every tween belongs to one object, its
// owner: the target itself, or the object of the target component. Tweens are listed by owner, so
// killing, pausing or playing everything of one object (whichever of its components the tweens
// move) is one lookup, and killTree / pauseTree / playTree cover a whole screen. A tween made
// during a step (from a callback) first moves at the next step; a killed tween is marked and
// swept after the step, so callbacks may create, kill or restart tweens freely. Slots and owner
// lists are kept for reuse: a frame of running tweens allocates nothing, nor does tweening a
// pooled object again in its next life.
//
// Values are read and written through a getter and a setter, so anything can be tweened: the UI
// tweens a rectangle's anchored position with to(rect, get, set, Vec2{0, 0}, 0.5f). The object
// helpers below cover transforms. By object, kill / pause / play reach every tween the object
// owns (its own and its components'); by component, only the tweens of that component. A
// sequence's children are not listed under their owners; give the sequence a target instead.
//
// Deactivating the owner does not pause its tweens unless asked (a panel may slide out and then
// hide itself): setOwnerDeactivation(OwnerDeactivation::Pause) holds a tween while its owner is
// inactive, OwnerDeactivation::Kill kills it when the owner is deactivated. Destroying the owner
// kills its tweens quietly, and so does the end of a pooled life (Engine::endLife): a tween of an
// earlier life never moves the object in a later one.
class TweenSystem : public EngineModule, public FramePart, public ObjectLifeWatcher, public Tracked {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // ---- generic tweens: the value runs from the getter's value at start to end ----
  Tween to(const Tracked& target, std::function<float()> get, std::function<void(float)> set, float end,
           float duration);
  Tween to(const Tracked& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
           float duration);
  Tween to(const Tracked& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
           float duration);
  Tween to(const Tracked& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
           float duration);
  // Hops to end: the y component rises power above the straight path jumps times (each hop a
  // parabola), x and z move straight; the tween's ease applies to the whole path.
  Tween jump(const Tracked& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float power, int jumps, float duration, bool snapping = false);
  Tween jump(const Tracked& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float power, int jumps, float duration, bool snapping = false);

  // An empty sequence; with a target it is killed, paused and found with that target's tweens.
  Sequence sequence();
  Sequence sequence(const Tracked& target);

  // ---- object helpers (world or local position, local scale, local rotation in degrees) ----
  Tween move(Object& object, Vec3 end, float duration);
  Tween moveX(Object& object, float x, float duration);
  Tween moveY(Object& object, float y, float duration);
  Tween localMove(Object& object, Vec3 end, float duration);
  Tween localMoveX(Object& object, float x, float duration);
  Tween localMoveY(Object& object, float y, float duration);
  Tween scale(Object& object, float uniform, float duration);
  Tween scale(Object& object, Vec3 end, float duration);
  Tween scaleX(Object& object, float x, float duration);
  Tween scaleY(Object& object, float y, float duration);
  Tween localJump(Object& object, Vec3 end, float power, int jumps, float duration, bool snapping = false);
  Tween rotate(Object& object, float degrees, float duration);

  // ---- by owner or target ----
  // Kills every tween and sequence of target (completing each first when asked); how many. For an
  // object: every tween it owns, also those on its components.
  int kill(const Tracked& target, bool complete = false);
  // kill for root and every object under it: one call stops everything of a screen.
  int killTree(const Object& root, bool complete = false);
  void killAll(bool complete = false);
  int pause(const Tracked& target);
  int pauseTree(const Object& root);
  int play(const Tracked& target);
  int playTree(const Object& root);
  // Live tweens and sequences (not counting the children of sequences).
  int count() const { return liveCount_; }
  // The target has a tween that has not yet completed (playing or paused); for an object, one of
  // those it owns.
  bool isTweening(const Tracked& target) const;

  // The owner's deactivation and the end of its pooled life (the engine calls these).
  void objectDeactivated(Object& object) override;
  void objectLifeEnded(Object& object) override;

  // Checks the owner lists against the slots (debug and sanitizer builds; a broken one stops the
  // program with its name).
  void checkInvariants() const;

  // One step of every tween, by hand (the engine's tween step calls it with the frame's deltas).
  void update(float gameDelta, float realDelta);
  void frameStep() override;

 private:
  friend class TweenRef;
  friend class Sequence;
  using Slot = detail::TweenSlot;
  struct Listed {
    std::int32_t index;
    std::uint32_t generation;
  };
  struct Phase {
    std::int64_t pass = 0;
    float frac = 0.0f;    // of the pass, 0..1
    double into = 0.0;    // seconds into the pass (exact, for linear sequences)
    bool done = false;
  };

  template <class T>
  Tween makeTween(const Tracked& target, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration);
  std::int32_t allocate(const Tracked* target);
  void release(std::int32_t index);
  void link(std::int32_t index);
  void unlink(std::int32_t index);
  Slot* live(std::int32_t index, std::uint32_t generation);
  bool targetsAlive(std::int32_t index) const;
  // Still the owner's life it was made in (false once the owner went back to its pool).
  bool sameLife(const Slot& s) const;
  // The tween is held by its owner being inactive (OwnerDeactivation::Pause).
  bool heldByOwner(const Slot& s) const;
  // Calls fn with every live tween slot of target (for an object: every one it owns); how many.
  template <class Fn>
  int forEachOfTarget(const Tracked& target, Fn fn);
  // The live slots of target, gathered before acting (callbacks may change the lists).
  void gather(const Tracked& target, std::vector<Listed>& out);
  template <class Fn>
  int forEachInTree(const Object& root, Fn fn);

  // Stepping.
  void render(std::int32_t index, double local, bool finishing);
  void renderValue(Slot& s, Phase phase);
  void renderSequence(std::int32_t index, Phase phase);
  bool advance(std::int32_t index, double from, double to, bool inclusive);
  void renderChild(std::int32_t index, double local, float length);
  void rewindSilently(std::int32_t index);
  Phase phaseAt(const Slot& s, double t) const;
  Phase finalPhase(const Slot& s) const;
  // A step to that time would reach the tween's end (an endless tween never does).
  bool endsAt(const Slot& s, double local) const;
  // Nothing is called back between the tween's first step and its last: no update callback, no
  // callback on a sequence's timeline, none on its children; and it sets its values (not blendable).
  bool quietBetweenEnds(const Slot& s) const;
  int passesOf(const Slot& s) const;
  bool forwardPass(const Slot& s, std::int64_t pass) const;
  void takeStartValues(Slot& s);
  TweenValue read(const Slot& s) const;
  void write(Slot& s, TweenValue value);
  void apply(Slot& s, TweenValue value);

  // Control, by slot.
  void playSlot(std::int32_t index);
  void pauseSlot(std::int32_t index);
  void restartSlot(std::int32_t index, bool includeDelay);
  void rewindSlot(std::int32_t index);
  void completeSlot(std::int32_t index);
  void killSlot(std::int32_t index, bool complete);
  void markKilled(std::int32_t index);
  // Where a child or callback goes on a sequence's timeline.
  enum class Place { End, WithLast, At };
  void addToSequence(std::int32_t sequence, const TweenRef& child, Place place, float at);
  void addCallbackToSequence(std::int32_t sequence, Place place, float at, std::function<void()> fn);
  void addIntervalToSequence(std::int32_t sequence, float seconds, bool prepend);
  float placeTime(const Slot& q, Place place, float at) const;
  Slot& editableSequence(std::int32_t index);

  Engine& engine_;
  std::deque<Slot> slots_;  // a deque: slots stay in place while callbacks add more
  std::vector<std::int32_t> free_;
  std::vector<Listed> active_;
  std::vector<Listed> pending_;  // made since the last step; they join active_ at the next one
  std::unordered_map<const Tracked*, std::int32_t> byOwner_;  // first slot of each owner's list, -1: empty
  std::size_t emptyLists_ = 0;
  std::vector<Listed> gathered_;  // scratch for kill and the owner's deactivation
  int liveCount_ = 0;
};

}  // namespace engine
