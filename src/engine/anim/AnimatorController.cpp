/*
 * Validates the data of an animator controller and links it by index. The constructor takes over
 * the lists, then checks parameters, states and transitions in that order, since each later stage
 * looks up names from the earlier ones through stateIndex() and parameterIndex(). Names in
 * transitions and conditions become positions in the lists, and the last step works out which
 * transitions may be tried in each state. A fault throws from the constructor, so no half-linked
 * controller is ever handed out.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/Animator.h"

namespace engine {
namespace {
[[noreturn]] void fault(const std::string& what) { throw std::invalid_argument("animator controller: " + what); }
}  // namespace

AnimatorController::AnimatorController(std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, std::string defaultState,
                                       std::vector<std::shared_ptr<AnimatorStateListener>> listeners)
    : parameters_(std::move(parameters)),
      states_(std::move(states)),
      transitions_(std::move(transitions)),
      listeners_(std::move(listeners)) {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    auto& p = parameters_[i];
    if (p.name.empty()) fault("a parameter has no name");
    // The id is overwritten whatever the caller put there, and before the inner loop, which
    // compares it with the ids already computed.
    p.id = Animator::parameterId(p.name);
    for (std::size_t j = 0; j < i; ++j) {
      if (parameters_[j].name == p.name) fault("parameter '" + p.name + "' is declared twice");
      // Ids are hashes of names; two names of one controller must not share one.
      if (parameters_[j].id == p.id) fault("parameters '" + parameters_[j].name + "' and '" + p.name + "' share an id");
    }
  }

  if (states_.empty()) fault("it has no states");
  for (std::size_t i = 0; i < states_.size(); ++i) {
    auto& s = states_[i];
    if (s.name.empty()) fault("a state has no name");
    for (std::size_t j = 0; j < i; ++j)
      if (states_[j].name == s.name) fault("state '" + s.name + "' is declared twice");
    if (!std::isfinite(s.duration) || s.duration < 0.0f) fault("state '" + s.name + "' has a negative or invalid duration");
    // A length of 0 is accepted only for a state that plays once.
    if (s.loop && s.duration <= 0.0f) fault("state '" + s.name + "' loops but lasts no time");
    for (const auto& t : s.tracks) {
      if (!t) fault("state '" + s.name + "' has an empty track");
      if (std::string p = t->problem(); !p.empty()) fault("state '" + s.name + "': " + p);
    }
    // The sort is stable, so events placed at the same time keep the order they were declared in.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const StateEvent& a, const StateEvent& b) { return a.time < b.time; });
    // Both ends count as inside: with a duration of 0.2, events at 0 and at 0.2 pass and one at
    // 0.3 is refused. A state of length 0 can hold events only at time 0.
    for (const auto& e : s.events)
      if (!std::isfinite(e.time) || e.time < 0.0f || e.time > s.duration)
        fault("state '" + s.name + "' has event '" + e.name + "' outside its duration");
  }

  // Index 0 exists here because an empty state list was refused above; a name that is not found
  // gives -1 and fails on the next line.
  defaultState_ = defaultState.empty() ? 0 : stateIndex(defaultState);
  if (defaultState_ < 0) fault("the default state '" + defaultState + "' does not exist");

  candidates_.assign(states_.size(), {});
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    auto& t = transitions_[i];
    const std::string label = "transition " + (t.from.empty() ? std::string("from any state") : "from '" + t.from + "'") +
                              " to '" + t.to + "'";
    t.toIndex = stateIndex(t.to);
    if (t.toIndex < 0) fault(label + " leads to a state that does not exist");
    // -1 stands for any state from here on, so a misspelt name, which also gives -1, has to be
    // refused on the next line.
    t.fromIndex = t.from.empty() ? -1 : stateIndex(t.from);
    if (!t.from.empty() && t.fromIndex < 0) fault(label + " starts at a state that does not exist");
    if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f)) fault(label + " has a negative exit time");
    // An exit time does not help here: a transition from any state needs a condition even when it
    // has one.
    if (t.fromIndex < 0 && t.conditions.empty()) fault(label + " has no condition, so it would never let go");
    if (!t.exitTime && t.conditions.empty()) fault(label + " has neither a condition nor an exit time");
    for (auto& c : t.conditions) {
      c.parameterIndex = parameterIndex(c.parameter);
      if (c.parameterIndex < 0) fault(label + " tests parameter '" + c.parameter + "', which is not declared");
    }
  }
  // Any-state transitions first, then the state's own, each group in declared order.
  for (std::size_t s = 0; s < states_.size(); ++s) {
    // A transition is left out of the list of its own target. With states idle 0, hit 1, boom 2
    // and transitions idle to hit (0) and any to boom (1), the lists become {1, 0}, {1} and {}.
    for (std::size_t i = 0; i < transitions_.size(); ++i)
      if (transitions_[i].fromIndex < 0 && transitions_[i].toIndex != static_cast<int>(s))
        candidates_[s].push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < transitions_.size(); ++i)
      if (transitions_[i].fromIndex == static_cast<int>(s)) candidates_[s].push_back(static_cast<int>(i));
  }
  for (const auto& l : listeners_)
    if (!l) fault("a listener is empty");
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// At most one parameter can match, because the constructor refuses two with the same id.
int AnimatorController::parameterIndexById(int id) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
