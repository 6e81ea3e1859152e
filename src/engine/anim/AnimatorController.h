#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateListener.h"
#include "engine/anim/AnimatorTransition.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  bool defaultValue = false;
  int id = 0;  // Animator::parameterId(name), filled in by the controller
};

// The data an animator plays: bool parameters, states and the transitions between them. Shared
// by every animator that uses it and never changed after it is made; the scene builds it (see
// AnimatorControllerBuilder). The constructor checks everything and throws std::invalid_argument
// with the first fault it finds.
class AnimatorController {
 public:
  AnimatorController(std::vector<AnimatorParameter> parameters, std::vector<AnimatorState> states,
                     std::vector<AnimatorTransition> transitions, std::string defaultState = {},
                     std::vector<std::shared_ptr<AnimatorStateListener>> listeners = {});

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // Listeners carried by the controller itself; they hear every animator that plays it.
  const std::vector<std::shared_ptr<AnimatorStateListener>>& listeners() const { return listeners_; }

  // -1 when there is no such state / parameter.
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  int parameterIndexById(int id) const;

  // Transitions to try in a state, in order: those from any state first, then the state's own.
  const std::vector<int>& transitionsFrom(int state) const { return candidates_[state]; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
  std::vector<std::shared_ptr<AnimatorStateListener>> listeners_;
  std::vector<std::vector<int>> candidates_;
};

}  // namespace engine
