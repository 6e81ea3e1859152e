#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A tappable element. A tap is a press and a release on the same button (the release may come
// after the finger wandered off and back); a release elsewhere, or a drag that turns into
// scrolling, is no click. The button takes taps through the raycast targets of its object and its
// children, and only when one of them is the topmost target under the finger. While pressed it
// looks pressed (a darker tint of its target graphic, or a slight shrink); when not interactable
// it looks disabled and does not click: a tap on it is reported to onRefused instead, so that the
// game can say no.
class Button : public Cloneable<Button> {
 public:
  enum class Transition { None, ColorTint, Scale };

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  ClickEvent& onClick() { return onClick_; }
  // A whole tap (press and release over it) while not interactable.
  ClickEvent& onRefused() { return onRefused_; }

  Transition transition() const { return transition_; }
  void setTransition(Transition t);
  // The tint colours of the ColorTint look, multiplied into the target graphic's colour.
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The size of the Scale look while pressed.
  float pressedScale = 0.92f;
  // The graphic that shows the look; by default the first graphic on the button's object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

  bool isPressed() const { return pressed_; }
  // Used by the UI input: the finger went down on the button, moved over or off it, came up.
  void pointerDown();
  void pointerHover(bool over);
  void pointerCancel();
  // Ends the press; clicks when the finger came up over the button.
  void pointerUp(bool over);
  // A whole tap from a key (Enter on a dialog's default button): pressed and released over it, so
  // it shows its press and runs its own onClick. False, and nothing happens, when it is hidden or
  // cannot be pressed.
  bool press();

  void onEnable() override;
  void onDisable() override;
  void remapReferences(const CloneMap& map) override;
  void describe(nlohmann::json& out) const override;

 private:
  void refreshLook();

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ClickEvent onClick_;
  ClickEvent onRefused_;
  Handle<Graphic> targetGraphic_;
  bool pressed_ = false;
  bool over_ = false;
  bool refusedPress_ = false;  // went down while not interactable
};

}  // namespace engine
