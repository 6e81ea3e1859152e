#pragma once
#include "engine/anim/AnimatorStateListener.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// The target of events placed in animation clips: an event named "DeactiveParent" or
// "Deactive" in a state of this object's animator hides the parent or this object.
class AnimationEndEvent : public engine::Cloneable<AnimationEndEvent>, public engine::AnimatorStateListener {
 public:
  void DeactiveParent();
  void Deactive();

  void declare(engine::Fields& f) override {
    f.action("DeactiveParent", [this] { DeactiveParent(); });
    f.action("Deactive", [this] { Deactive(); });
  }
  void onAnimationEvent(engine::Animator& animator, const std::string& event) override;
  std::string typeName() const override { return "AnimationEndEvent"; }
};

}  // namespace game
