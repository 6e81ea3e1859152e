#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Holds while the bool parameter has the value.
struct TransitionCondition {
  std::string parameter;
  bool value = true;
  int parameterIndex = -1;  // filled in by the controller
};

// A move from one state (or from any state) to another, instantly, once every condition holds and,
// with an exit time, once the state has played that far. A transition with an exit time and no
// conditions moves on by itself when the time comes.
struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state already playing)
  std::string to;
  std::vector<TransitionCondition> conditions;
  // In normalized time counted from entering the state (1 = the end of its first play-through).
  std::optional<float> exitTime;
  int fromIndex = -1;  // filled in by the controller; -1 for any state
  int toIndex = -1;
};

}  // namespace engine
