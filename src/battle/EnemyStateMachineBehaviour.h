#pragma once
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"

namespace game {

// Sits beside the enemy's animator and reacts to its states: clears the one-shot parameters as
// their states begin, refills the mob when it appears, hides the gauge while it explodes and the
// death particle when the explosion is over.
class EnemyStateMachineBehaviour : public engine::Cloneable<EnemyStateMachineBehaviour>,
                                   public engine::AnimatorStateListener {
 public:
  void onStateEnter(engine::Animator& animator, const std::string& state) override;
  void onStateExit(engine::Animator& animator, const std::string& state) override;
  std::string typeName() const override { return "EnemyStateMachineBehaviour"; }
};

}  // namespace game
