#pragma once
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"

namespace game {

// The heroine's face animator carries this; it does nothing on entering or leaving a state.
class RuviStateMachineBehaviour : public engine::Cloneable<RuviStateMachineBehaviour>,
                                  public engine::AnimatorStateListener {
 public:
  std::string typeName() const override { return "RuviStateMachineBehaviour"; }
};

}  // namespace game
