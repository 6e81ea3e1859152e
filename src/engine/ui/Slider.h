#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A horizontal slider the finger (or the mouse) drags: the value runs from 0 at the left end of
// its rectangle to 1 at the right end. A touch anywhere on it moves the value there at once and
// the value follows the finger until it comes up, also off the slider. With `steps` above 0 the
// value snaps to that many equal steps (20: every 5 %). The fill (a child rectangle) spans the part
// up to the value and the handle sits at it; both are laid out by anchors, so they may be of any
// size. onValueChanged is called whenever a touch changes the value, never by setValue.
class Slider : public Cloneable<Slider> {
 public:
  float value() const { return value_; }
  // Clamped to 0..1 and snapped to the steps; no listener is called.
  void setValue(float v);
  int steps() const { return steps_; }
  void setSteps(int steps);
  ClickEvent& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fill_.get(); }
  void setFillRect(RectTransform* rt);
  RectTransform* handleRect() const { return handle_.get(); }
  void setHandleRect(RectTransform* rt);

  // Used by the UI input, in canvas units: a touch went down on the slider, moved, came up.
  void pointerDown(Vec2 point);
  void pointerDrag(Vec2 point);
  void pointerUp(Vec2 point);
  // The touch was taken away (the app lost focus): the value stays where it is.
  void pointerCancel() { dragged_ = false; }
  bool isDragged() const { return dragged_; }
  // The value a touch at this canvas point would give.
  float valueAt(Vec2 point) const;

  void onDisable() override { pointerCancel(); }
  void remapReferences(const CloneMap& map) override;
  // The dump shows the value ("value": 0.5).
  void describe(nlohmann::json& out) const override;

 private:
  float snapped(float v) const;
  void layout();
  void moveTo(Vec2 point);

  float value_ = 1.0f;
  int steps_ = 0;
  bool dragged_ = false;
  ClickEvent onValueChanged_;
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
};

}  // namespace engine
