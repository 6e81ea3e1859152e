/*
 * Steps a state machine of timed states for one object and writes the current state's keyed values
 * to its targets. A step enters through tick(), and advance() then runs enter hooks still owed,
 * moves time and fires the events passed, follows transitions, and applies tracks once for the
 * state it ends in. Hooks and events can call back into the animator, so two shared counters guard
 * the flow. While dispatching_ is above zero a play() only waits, and a change in changes_ tells a
 * caller that the state it was working on is gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FlashSettings.h"
#include "engine/core/LentVector.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
// Enough for any sensible chain of states that last no time; a loop of them stops here.
constexpr int kMaxChangesPerStep = 16;
// The most loops of one looping state whose events fire in one step (a long stall on real time).
constexpr double kMaxEventLoopsPerStep = 64.0;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

// Time, cached targets and the system link are not copied. everEnabled_ also starts false, so the
// copy's first activation keeps the parameter values taken over here instead of resetting them.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      controller_(other.controller_),
      values_(other.values_),
      current_(other.controller_ ? other.controller_->defaultState() : -1),
      enterPending_(true),
      keepStateWhenInactive_(other.keepStateWhenInactive_),
      useRealTime_(other.useRealTime_),
      hooks_(other.hooks_),
      nextHookId_(other.nextHookId_) {}

Animator::~Animator() {
  if (system_) system_->remove(*this);
}

// No exit hooks run for the state being dropped. The new default state's enter hooks wait for the
// next advance().
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Cached targets and reported misses belong to the old controller's paths; clearing both lets
  // the new one look up and warn afresh.
  targets_.clear();
  missingTargets_.clear();
  resetParameters();
  if (!controller_) {
    current_ = -1;
    ++changes_;
    return;
  }
  restart();
}

int Animator::parameterId(std::string_view name) {
  // FNV-1a: the same name gives the same id in every run and every controller.
  std::uint32_t h = 2166136261u;
  // Reading bytes as unsigned keeps the id the same for non-ASCII names whether or not plain char
  // is signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  // The id can come out negative, so a negative id is not a sign of an unknown name.
  return static_cast<int>(h);
}

// Keeps values_ parallel to the controller's parameters: transition conditions index it directly
// in findTransition(), so controller_ must be set before this runs.
void Animator::resetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
}

void Animator::restart() {
  current_ = controller_ ? controller_->defaultState() : -1;
  time_ = 0.0;
  enterPending_ = true;
  eventsFromStart_ = true;
  pendingPlay_ = -1;
  ++changes_;
}

std::string Animator::where() const { return "animator on '" + object().path() + "'"; }

// Only stores the value; transitions look at it in the next advance(). Taking a transition does
// not clear it, so a true value keeps matching until it is set back.
void Animator::setBool(std::string_view name, bool value) {
  const int index = controller_ ? controller_->parameterIndex(name) : -1;
  if (index < 0) {
    log::warning(where() + ": no parameter '" + std::string(name) + "'");
    return;
  }
  values_[index] = value;
}

void Animator::setBool(int id, bool value) {
  const int index = controller_ ? controller_->parameterIndexById(id) : -1;
  if (index < 0) {
    log::warning(where() + ": no parameter with id " + std::to_string(id));
    return;
  }
  values_[index] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int index = controller_ ? controller_->parameterIndex(name) : -1;
  if (index < 0) {
    log::warning(where() + ": no parameter '" + std::string(name) + "'");
    return false;
  }
  return values_[index];
}

bool Animator::getBool(int id) const {
  const int index = controller_ ? controller_->parameterIndexById(id) : -1;
  if (index < 0) {
    log::warning(where() + ": no parameter with id " + std::to_string(id));
    return false;
  }
  return values_[index];
}

bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return current_ >= 0 ? controller_->states()[current_].name : none;
}

// time_ is not wrapped or clamped, so 0.75 s into a 0.5 s state reads 1.5, and a one-shot state
// left standing passes 1 as well.
double Animator::normalizedTime() const {
  if (current_ < 0) return 0.0;
  const float d = controller_->states()[current_].duration;
  return d > 0.0f ? time_ / d : 1.0;
}

// True means the request was accepted, not that the switch is done: inside a hook it waits, and a
// later play() in the same round replaces it. Playing the current state leaves and enters it
// again.
bool Animator::play(std::string_view state, float normalizedTime) {
  if (!controller_) {
    log::warning(where() + ": play('" + std::string(state) + "') without a controller");
    return false;
  }
  const int index = controller_->stateIndex(state);
  if (index < 0) {
    log::error(where() + ": no state '" + std::string(state) + "' to play");
    return false;
  }
  // NaN, infinite and negative positions become the start. Otherwise 0.5 of a 0.4 s state starts
  // at 0.2 s.
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
  const double seconds = static_cast<double>(normalizedTime) * controller_->states()[index].duration;
  pendingPlay_ = index;
  pendingPlayTime_ = static_cast<float>(seconds);
  runPendingPlay();
  return true;
}

// Does nothing during a dispatch; the code that started the outermost round calls it again
// afterwards. Hooks of each change may ask for another state, which the loop picks up, up to
// kMaxChangesPerStep changes.
void Animator::runPendingPlay() {
  for (int n = 0; pendingPlay_ >= 0 && dispatching_ == 0; ++n) {
    if (n == kMaxChangesPerStep) {
      log::error(where() + ": state hooks keep playing other states; stopped at '" + currentStateName() + "'");
      pendingPlay_ = -1;
      return;
    }
    const int index = pendingPlay_;
    // Cleared before the change, so a request made by its hooks survives for the next turn of the
    // loop.
    pendingPlay_ = -1;
    changeState(index, pendingPlayTime_, running());
  }
}

void Animator::changeState(int index, double seconds, bool withHooks) {
  const int old = current_;
  const bool oldEntered = !enterPending_;
  // A state whose enter hooks never ran gets no exit hooks either, which keeps the calls paired.
  // During the exit hooks current_ and time_ still describe the old state.
  if (withHooks && old >= 0 && oldEntered) {
    ++dispatching_;
    notify(HookKind::Exit, old);
    --dispatching_;
  }
  current_ = index;
  time_ = seconds;
  // Entering partway counts an event exactly at that point as already passed; only a start at zero
  // still owes it.
  eventsFromStart_ = seconds <= 0.0;
  ++changes_;
  // An exit hook may have switched the animator off, in which case the enter hooks are left for
  // the next running step.
  if (!withHooks || !running()) {
    enterPending_ = true;
    return;
  }
  // Cleared before the hooks run, because one that calls setController() sets it again through
  // restart().
  enterPending_ = false;
  ++dispatching_;
  notify(HookKind::Enter, index);
  --dispatching_;
}

void Animator::notify(HookKind kind, int state) {
  // Hold the controller: a hook may replace it.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const std::string& name = controller->states()[state].name;
  auto call = [&](AnimatorStateListener& l) {
    if (kind == HookKind::Enter)
      l.onStateEnter(*this, name);
    else
      l.onStateExit(*this, name);
  };
  for (const auto& l : controller->listeners()) {
    if (!running()) return;
    call(*l);
  }
  // Collects weak handles first, since a hook may add, remove or destroy components while the
  // round is going on. Each one is checked again just before its call.
  LentVector<Handle<Component>> listeners(listenerScratch_);
  for (const auto& c : object().components())
    if (c.get() != this && c->isActiveAndEnabled() && dynamic_cast<AnimatorStateListener*>(c.get()))
      listeners->emplace_back(c.get());
  for (auto& h : *listeners) {
    if (!running()) return;
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<AnimatorStateListener*>(c));
  }
  // A hook may add or remove hooks: the round runs over the list as it was.
  LentVector<Hook> hooks(hookScratch_);
  hooks->assign(hooks_.begin(), hooks_.end());
  // Each copied entry shares ownership of its function, so a hook can remove itself while it is
  // running.
  for (const Hook& hook : *hooks) {
    if (!running()) return;
    if (hook.kind != kind) continue;
    // Removed by an earlier hook of this round.
    if (std::none_of(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == hook.id; })) continue;
    (*hook.fn)(*this, name);
  }
}

// The event's own action comes first, then the controller's listeners, then components. Functions
// added by addEnterHook() and addExitHook() do not hear events.
void Animator::notifyEvent(const StateEvent& event) {
  const std::shared_ptr<const AnimatorController> controller = controller_;
  if (event.action) event.action(*this);
  for (const auto& l : controller->listeners()) {
    if (!running()) return;
    l->onAnimationEvent(*this, event.name);
  }
  LentVector<Handle<Component>> listeners(listenerScratch_);
  for (const auto& c : object().components())
    if (c.get() != this && c->isActiveAndEnabled() && dynamic_cast<AnimatorStateListener*>(c.get()))
      listeners->emplace_back(c.get());
  for (auto& h : *listeners) {
    if (!running()) return;
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) dynamic_cast<AnimatorStateListener*>(c)->onAnimationEvent(*this, event.name);
  }
}

// Ids are not reused, and a copied animator carries on the same count, so an id taken from the
// original removes the matching hook in the copy too.
int Animator::addEnterHook(StateHook hook) {
  hooks_.push_back({nextHookId_, HookKind::Enter, std::make_shared<StateHook>(std::move(hook))});
  return nextHookId_++;
}

int Animator::addExitHook(StateHook hook) {
  hooks_.push_back({nextHookId_, HookKind::Exit, std::make_shared<StateHook>(std::move(hook))});
  return nextHookId_++;
}

void Animator::removeHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

// Fires events in the window after from up to and including to, so one on the border of two steps
// fires once: at 0.2 s it belongs to the step 0.1 to 0.2, not to 0.2 to 0.3. includeFrom closes
// the lower end for a state's start.
void Animator::fireEvents(double from, double to, bool includeFrom) {
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const AnimatorState& s = controller->states()[current_];
  if (s.events.empty() || to < from) return;
  const std::uint64_t mark = changes_;
  auto passed = [&](double at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
  // Runs a waiting play() straight after each event and returns false once the state has changed
  // or the animator stopped, since the remaining events belong to a state that was left.
  auto fire = [&](const StateEvent& e) {
    ++dispatching_;
    notifyEvent(e);
    --dispatching_;
    runPendingPlay();
    return running() && changes_ == mark;
  };
  if (!s.loop) {
    for (const StateEvent& e : s.events)
      if (passed(e.time) && !fire(e)) return;
    return;
  }
  const double d = s.duration;
  // Event times repeat every d seconds. With d 0.5 and a step from 0.9 to 1.2, loops 1 and 2 are
  // tried, and an event at 0.1 fires once, at 1.1. After a long stall the cap drops the oldest
  // loops.
  double firstLoop = std::floor(from / d);
  const double lastLoop = std::floor(to / d);
  firstLoop = std::max(firstLoop, lastLoop - kMaxEventLoopsPerStep);
  for (double k = firstLoop; k <= lastLoop; k += 1.0)
    for (const StateEvent& e : s.events)
      if (passed(e.time + k * d) && !fire(e)) return;
}

// Returns the first candidate whose exit time is reached and whose conditions all hold, or -1. One
// with neither matches at once.
int Animator::findTransition() const {
  const AnimatorState& s = controller_->states()[current_];
  for (int i : controller_->transitionsFrom(current_)) {
    const AnimatorTransition& t = controller_->transitions()[i];
    // The small margin absorbs rounding from summed frame times, so 0.1999995 s counts as the end
    // of a 0.2 s state. A state without duration has no exit time to wait for.
    if (t.exitTime && s.duration > 0.0f && time_ < static_cast<double>(*t.exitTime) * s.duration - 1e-6) continue;
    bool holds = true;
    for (const auto& c : t.conditions)
      if (values_[c.parameterIndex] != c.value) {
        holds = false;
        break;
      }
    if (holds) return i;
  }
  return -1;
}

void Animator::advance(float dt) {
  if (!controller_ || current_ < 0 || !running()) return;
  // A bad delta becomes zero, and the step still runs hooks, transitions and tracks.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;

  if (enterPending_) {
    // Entered while the animator was not running (a fresh start or a play() while hidden).
    enterPending_ = false;
    const std::uint64_t mark = changes_;
    ++dispatching_;
    notify(HookKind::Enter, current_);
    --dispatching_;
    runPendingPlay();
    if (!running()) return;
    // An enter hook moved on to another state; it is shown at its starting point and this step's
    // time is not spent on it.
    if (changes_ != mark) {
      applyTracks();
      return;
    }
  }

  double stepStart = time_;
  time_ += dt;
  std::uint64_t mark = changes_;
  fireEvents(stepStart, time_, eventsFromStart_);
  eventsFromStart_ = false;
  if (!running()) return;

  // Follows chained transitions within one step. A change made by an event hook ends the chain,
  // and the new state's transitions wait for the next step.
  for (int hop = 0; hop < kMaxChangesPerStep && changes_ == mark; ++hop) {
    const int found = findTransition();
    if (found < 0) break;
    const AnimatorTransition& t = controller_->transitions()[found];
    double carry = 0.0;
    if (t.exitTime) {
      // Only the part of this step past the exit point goes on into the next state, so a chain
      // of timed states plays the same at any frame rate.
      const double exitPoint = static_cast<double>(*t.exitTime) * controller_->states()[current_].duration;
      // From 0.15 to 0.25 s in a 0.2 s state, 0.05 s carries over. If the exit point was passed in
      // an earlier step, only this step's own time counts.
      carry = std::max(0.0, time_ - std::max(exitPoint, stepStart));
    }
    // Copied out because hooks run by changeState() may replace the controller that t points into.
    const int to = t.toIndex;
    changeState(to, carry, true);
    runPendingPlay();
    if (!running()) return;
    if (changes_ != mark + 1) break;  // a hook played another state
    mark = changes_;
    stepStart = 0.0;
    fireEvents(0.0, carry, true);
    eventsFromStart_ = false;
    if (!running()) return;
  }
  // Only the final state is applied; a state passed through within this step sets nothing.
  applyTracks();
}

// At time scale 0 a game-time animator skips advance() entirely, so owed enter hooks and
// transitions wait too.
void Animator::tick(const Time& time) {
  if (useRealTime_) {
    advance(time.realDeltaTime());
  } else if (time.timeScale() > 0.0f) {
    advance(time.deltaTime());
  }
}

// A cached target counts only while it is alive and still below this object. A missing one is
// searched for again at each use, so an object added later is found, but the warning comes once.
Object* Animator::trackTarget(const std::string& path) {
  if (path.empty()) return &object();
  Handle<Object>& cached = targets_[path];
  if (Object* o = cached.get(); o && o->isChildOf(object())) return o;
  Object* found = object().find(path);
  cached = Handle<Object>(found);
  if (!found && std::find(missingTargets_.begin(), missingTargets_.end(), path) == missingTargets_.end()) {
    missingTargets_.push_back(path);
    log::warning(where() + ": no object '" + path + "' to animate");
  }
  return found;
}

// Tracks run in order, so the later of two on one property wins. What an earlier state set stays
// until something writes it again.
void Animator::applyTracks() {
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const AnimatorState& s = controller->states()[current_];
  if (s.tracks.empty()) return;
  // A loop wraps, so 1.3 s in a 0.5 s state samples 0.3. A one-shot state stays clamped at its end
  // and keeps writing that pose.
  float at = 0.0f;
  if (s.duration > 0.0f)
    at = static_cast<float>(s.loop ? std::fmod(time_, static_cast<double>(s.duration)) : std::min<double>(time_, s.duration));
  float swing = 1.0f;
  if (s.hasFlash)
    if (const FlashSettings* flashes = engine().findService<FlashSettings>()) swing = flashes->swing();
  // Nobody sees a simulation frame: colours, alphas and pictures are left as they are.
  const bool skipLooks = engine().frameMode() == FrameMode::Simulation;
  for (const auto& track : s.tracks) {
    if (skipLooks && track->looksOnly()) continue;
    Object* target = trackTarget(track->targetPath());
    if (!target) continue;
    if (swing < 1.0f && track->flash()) track->applyToned(*target, at, swing);
    else track->apply(*target, at);
  }
}

void Animator::onEnable() {
  engine().service<AnimatorSystem>().add(*this);
  // The first activation keeps what was set up before it (parameters, a state to play).
  if (everEnabled_ && !keepStateWhenInactive_) {
    resetParameters();
    restart();
  }
  everEnabled_ = true;
}

// Runs no exit hooks and leaves state and values readable; any reset happens on the next
// onEnable().
void Animator::onDisable() {
  if (system_) system_->remove(*this);
}

void Animator::describe(nlohmann::json& out) const {
  if (current_ >= 0) out["animator_state"] = currentStateName();
}

}  // namespace engine
