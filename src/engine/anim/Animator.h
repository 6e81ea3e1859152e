#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class AnimatorSystem;
class Object;
class Time;

// Plays an AnimatorController on its object: holds the bool parameters, the current state and its
// time, moves along the transitions, applies the state's tracks and calls the state hooks.
// Stepped once a frame in the animator step, on game time unless told to use real time.
//
// Hooks (listeners carried by the controller, then components of this object that are
// AnimatorStateListener, then the functions added here) run when a state is entered or left while
// the animator runs. On leaving A for B, A's leave hooks run before B's enter hooks. A play()
// asked for inside a hook waits until the hooks of that change are done.
class Animator : public Cloneable<Animator> {
 public:
  using StateHook = std::function<void(Animator&, const std::string& state)>;

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // A copy has the settings, parameter values and hooks of the original, and starts afresh.
  Animator(const Animator& other);
  ~Animator() override;

  // Replaces the controller; the animator starts again at its default state with default values.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // A stable id of a parameter name, so a component can look it up once and reuse it.
  static int parameterId(std::string_view name);
  // Unknown parameters are reported to the log and change nothing.
  void setBool(std::string_view name, bool value);
  void setBool(int id, bool value);
  bool getBool(std::string_view name) const;
  bool getBool(int id) const;
  bool hasParameter(std::string_view name) const;

  // Switches to the named state at a normalized time (0 = its start), without waiting for a
  // transition; leave and enter hooks run now when the animator runs, otherwise the enter hook
  // runs at its next step. An unknown state is reported to the log and changes nothing.
  bool play(std::string_view state, float normalizedTime = 0.0f);

  // The state playing ("" before a controller is set).
  const std::string& currentStateName() const;
  bool isInState(std::string_view state) const { return currentStateName() == state; }
  // Seconds since the state was entered.
  double stateTime() const { return time_; }
  // Play-throughs of the state so far: 0.5 is halfway through the first; a looping state goes
  // past 1. A state that lasts no time reads 1.
  double normalizedTime() const;

  // Keep state, time and parameters while the object is inactive; otherwise becoming active again
  // starts over at the default state with default parameter values.
  bool keepStateWhenInactive() const { return keepStateWhenInactive_; }
  void setKeepStateWhenInactive(bool keep) { keepStateWhenInactive_ = keep; }
  // Run on real time, so the animator keeps moving while the game clock stands still.
  bool usesRealTime() const { return useRealTime_; }
  void setUseRealTime(bool real) { useRealTime_ = real; }

  // Function hooks; the returned id removes them again. Copies of this animator keep them, so a
  // hook should act through the Animator& it is given rather than through captured pointers.
  int addEnterHook(StateHook hook);
  int addExitHook(StateHook hook);
  void removeHook(int id);

  // One step: advances the state by dt seconds. The animator system calls it with the chosen
  // clock's delta; tests may call it directly.
  void advance(float dt);
  // The system's entry: picks the clock; a game-time animator stands still at time scale 0.
  void tick(const Time& time);

  void describe(nlohmann::json& out) const override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimatorSystem;
  enum class HookKind { Enter, Exit };
  struct Hook {
    int id;
    HookKind kind;
    std::shared_ptr<StateHook> fn;
  };

  bool running() const { return isActiveAndEnabled(); }
  void restart();
  void resetParameters();
  // Leaves the current state for another; hooks run when withHooks.
  void changeState(int index, double seconds, bool withHooks);
  void notify(HookKind kind, int state);
  void notifyEvent(const StateEvent& event);
  void fireEvents(double from, double to, bool includeFrom);
  void applyTracks();
  void runPendingPlay();
  int findTransition() const;
  Object* trackTarget(const std::string& path);
  std::string where() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  int current_ = -1;
  double time_ = 0.0;
  bool enterPending_ = false;    // the current state's enter hooks have yet to run
  bool eventsFromStart_ = true;  // an event at the very start of the state has yet to fire
  bool everEnabled_ = false;
  bool keepStateWhenInactive_ = false;
  bool useRealTime_ = false;
  std::uint64_t changes_ = 0;    // counts state changes, so a step sees when a hook switched state
  int dispatching_ = 0;
  int pendingPlay_ = -1;
  float pendingPlayTime_ = 0.0f;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  // Lent to each round of calls (see LentVector): no allocation per state change.
  std::vector<Handle<Component>> listenerScratch_;
  std::vector<Hook> hookScratch_;
  std::unordered_map<std::string, Handle<Object>> targets_;
  std::vector<std::string> missingTargets_;  // already reported
  AnimatorSystem* system_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
