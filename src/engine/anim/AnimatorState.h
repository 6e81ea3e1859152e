#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

class Animator;

// A named moment in a state's timeline. When playback passes it, action runs (when set) and the
// animator's listeners hear onAnimationEvent(name).
struct StateEvent {
  float time = 0.0f;  // seconds from the start of the state
  std::string name;
  std::function<void(Animator&)> action;
};

// One state of a controller: how long it lasts, whether it loops, and what it animates.
struct AnimatorState {
  std::string name;
  float duration = 0.0f;  // seconds; 0 ends at once
  bool loop = false;
  std::vector<std::shared_ptr<const AnimationTrack>> tracks;
  bool hasFlash = false;  // one of the tracks is a flash or a shake
  std::vector<StateEvent> events;  // kept in time order
};

}  // namespace engine
