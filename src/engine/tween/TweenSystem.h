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
// tween dies quietly at the next step, without callbacks. Tweens are listed by target, so killing,
// pausing or playing everything of one target is one lookup. A tween made during a step (from a
// callback) first moves at the next step; a killed tween is marked and swept after the step, so
// callbacks may create, kill or restart tweens freely. Slots are pooled: a frame of running
// tweens allocates nothing.
//
// Values are read and written through a getter and a setter, so anything can be tweened: the UI
// tweens a rectangle's anchored position with to(rect, get, set, Vec2{0, 0}, 0.5f). The object
// helpers below cover transforms. Pick as target what callers will kill or pause by ("stop the
// screen's running tweens"): tweens are found by exactly that target, not by its object or its
// components. A sequence's children are not listed under their targets; give the sequence a
// target instead.
//
// Deactivating a target does not pause its tweens (a panel may slide out and then hide itself);
// a component that wants that calls pause(object) in onDisable.
class TweenSystem : public EngineModule, public FramePart, public Tracked {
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

  // ---- by target ----
  // Kills every tween and sequence of target (completing each first when asked); how many.
  int kill(const Tracked& target, bool complete = false);
  void killAll(bool complete = false);
  int pause(const Tracked& target);
  int play(const Tracked& target);
  // Live tweens and sequences (not counting the children of sequences).
  int count() const { return liveCount_; }
  // The target has a tween that has not yet completed (playing or paused).
  bool isTweening(const Tracked& target) const;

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
  // Calls fn with every live tween slot listed under target; how many.
  template <class Fn>
  int forEachOfTarget(const Tracked& target, Fn fn);

  // Stepping.
  void render(std::int32_t index, double local, bool finishing);
  void renderValue(Slot& s, Phase phase);
  void renderSequence(std::int32_t index, Phase phase);
  bool advance(std::int32_t index, double from, double to, bool inclusive);
  void renderChild(std::int32_t index, double local, float length);
  void rewindSilently(std::int32_t index);
  Phase phaseAt(const Slot& s, double t) const;
  Phase finalPhase(const Slot& s) const;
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
  std::unordered_map<const Tracked*, std::int32_t> byTarget_;  // first slot of each target's list
  int liveCount_ = 0;
};

}  // namespace engine
