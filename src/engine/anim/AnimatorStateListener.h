#pragma once
#include <string>

namespace engine {

class Animator;

// Something that reacts when an animator enters or leaves a state, or passes an event placed in a
// state. A component on the animator's object that also derives from this is called by that
// animator; a controller can carry listeners of its own (shared by every animator using it).
// Hooks run inside the animator step, on the main thread.
class AnimatorStateListener {
 public:
  virtual ~AnimatorStateListener() = default;
  virtual void onStateEnter(Animator& animator, const std::string& state) {}
  virtual void onStateExit(Animator& animator, const std::string& state) {}
  // A named event placed in a state's timeline was passed.
  virtual void onAnimationEvent(Animator& animator, const std::string& event) {}
};

}  // namespace engine
