#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// Steps every running animator once a frame, in the animator step, in the order they became
// active. An animator that becomes active during the step waits for the next frame.
class AnimatorSystem : public EngineModule, public FramePart {
 public:
  explicit AnimatorSystem(Engine& engine);
  void frameStep() override { step(); }

  void add(Animator& animator);
  void remove(Animator& animator);
  std::size_t count() const;

 private:
  void step();

  Engine& engine_;
  std::vector<Animator*> animators_;
  bool holes_ = false;
};

}  // namespace engine
