/*
 * Hides this object or its parent when an animation event carries the matching name. Other names
 * are ignored, and so is DeactiveParent on an object without a parent.
 */
#include "battle/AnimationEndEvent.h"

#include "engine/core/Object.h"

namespace game {

void AnimationEndEvent::DeactiveParent() {
  if (engine::Object* parent = object().parent()) parent->setActive(false);
}

void AnimationEndEvent::Deactive() { object().setActive(false); }

void AnimationEndEvent::onAnimationEvent(engine::Animator&, const std::string& event) {
  if (event == "DeactiveParent")
    DeactiveParent();
  else if (event == "Deactive")
    Deactive();
}

}  // namespace game
