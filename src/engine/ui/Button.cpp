/*
 * Tracks one press from finger down to release, then runs either the click or the refused-tap
 * listeners. The pointer calls set three flags (pressed, over, refused press), and pointerUp reads
 * them to decide the outcome. The look is worked out afresh from those flags and interactable_ in
 * refreshLook, so code that changes them has to call it afterwards.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/RunningWork.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic* Button::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return object().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Ends a press under way, so its release can't click; it isn't reported as refused either, since
  // that needs a press that began while not interactable.
  if (!on) pressed_ = false;
  refreshLook();
}

void Button::setTransition(Transition t) {
  // Undo the look of the old transition before the new one takes over.
  if (Graphic* g = targetGraphic()) g->setStateTint(Color::white());
  // refreshLook writes only the current transition's property, so a scale left here would stay
  // after a switch to ColorTint.
  if (auto* rt = object().getComponent<RectTransform>()) rt->setFeedbackScale({1.0f, 1.0f});
  transition_ = t;
  refreshLook();
}

void Button::pointerDown() {
  if (!isActiveAndEnabled()) return;
  if (!interactable_) {
    refusedPress_ = true;
    return;
  }
  pressed_ = true;
  over_ = true;
  refreshLook();
}

void Button::pointerHover(bool over) {
  if (!pressed_ || over == over_) return;
  over_ = over;
  refreshLook();
}

void Button::pointerCancel() {
  refusedPress_ = false;
  pressed_ = false;
  over_ = false;
  refreshLook();
}

void Button::pointerUp(bool over) {
  // Both outcomes are read before the flags are cleared; they exclude each other through
  // interactable_.
  bool click = pressed_ && over && interactable_ && isActiveAndEnabled();
  const bool refused = refusedPress_ && over && !interactable_ && isActiveAndEnabled();
  refusedPress_ = false;
  pressed_ = false;
  over_ = false;
  // Back at rest before the listeners run, so they find isPressed() false.
  refreshLook();
  if (refused) {
    RunningWork work("refused-tap handler", this);
    onRefused_.invoke();
  }
  if (!click) return;
  RunningWork work("click handler", this);
  onClick_.invoke();
}

void Button::refreshLook() {
  bool down = pressed_ && over_;
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = targetGraphic())
      g->setStateTint(!interactable_ ? disabledColor : down ? pressedColor : normalColor);
  } else if (transition_ == Transition::Scale) {
    if (auto* rt = object().getComponent<RectTransform>())
      rt->setFeedbackScale(down ? Vec2{pressedScale, pressedScale} : Vec2{1.0f, 1.0f});
  }
}

bool Button::press() {
  if (!object().activeInHierarchy() || !isActiveAndEnabled() || !interactable_) return false;
  pointerDown();
  pointerUp(true);
  return true;
}

void Button::onEnable() { refreshLook(); }

void Button::onDisable() {
  refusedPress_ = false;
  pressed_ = false;
  over_ = false;
  refreshLook();
}

void Button::remapReferences(const CloneMap& map) {
  map.remap(targetGraphic_);
  onClick_.remap(map);
  onRefused_.remap(map);
}

void Button::describe(nlohmann::json& out) const { out["interactable"] = interactable_; }

}  // namespace engine
