#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace engine {

class CanvasPainter;
class RectTransform;

// Something a canvas draws in its element's rectangle (an image, a label). Its colour is the
// game's; a button's pressed or disabled look multiplies in a separate state tint, so neither
// overwrites the other. A raycast target takes taps at its rectangle and keeps them from
// whatever lies below.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  Color stateTint() const { return stateTint_; }
  void setStateTint(Color c) { stateTint_ = c; }
  // What is drawn: the colour times the state tint.
  Color drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
  }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  RectTransform* rectTransform() const;

  virtual void draw(CanvasPainter& painter, const UiNode& node) = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) { addKind(kGraphic); }

 private:
  Color color_ = Color::white();
  Color stateTint_ = Color::white();
  bool raycastTarget_;
};

}  // namespace engine
