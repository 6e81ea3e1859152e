#pragma once
#include <nlohmann/json_fwd.hpp>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, placed inside its parent's rectangle. Canvas units, y up.
// Anchors (0..1 of the parent) pin the corners: equal anchors give a fixed-size box at a point,
// spread anchors stretch with the parent. anchoredPosition is where the pivot sits relative to
// the anchor point (between the anchors, at the pivot's fraction); sizeDelta is the size on top
// of what the anchors span. The object's local scale scales the element and its children about
// the pivot.
class RectTransform : public Cloneable<RectTransform> {
 public:
  // The dump shows where the element sits against its anchors ("anchored": [x, y]).
  void describe(nlohmann::json& out) const override;
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vec2 a) { anchorMin_ = a; }
  void setAnchorMax(Vec2 a) { anchorMax_ = a; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // The pivot, 0..1 of the element's own size from its bottom left.
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // Distances of the bottom-left and top-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // Fills the parent, inset by the given margins (left, bottom, right, top).
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // A fixed-size box: both anchors and the pivot at `anchor`, the pivot `position` away from it.
  void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

  // Extra scale about the pivot on top of the object's scale (a button's pressed look).
  Vec2 feedbackScale() const { return feedbackScale_; }
  void setFeedbackScale(Vec2 s) { feedbackScale_ = s; }

  // This element's rectangle given its parent's, both in layout units.
  Rect layoutIn(const Rect& parent) const;
  // The element's layout size (no scales).
  Vec2 size() const {
    UiNode n = resolve();
    return {n.layout.w, n.layout.h};
  }
  // The element on its canvas, scales applied (canvas units, y up from the bottom left).
  Rect canvasRect() const { return resolve().rect; }
  // Laid out from the canvas down through its ancestors.
  UiNode resolve() const;
  // The node of any object of a UI tree; an object without a RectTransform fills its parent.
  static UiNode resolve(const Object& object);
  // The node of a child given its parent's node.
  static UiNode childNode(const Object& child, const UiNode& parent);

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 feedbackScale_{1.0f, 1.0f};
};

}  // namespace engine
