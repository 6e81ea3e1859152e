#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"

namespace engine {

// A vertical list that the finger drags. The content (usually a child of the viewport, pinned to
// its top) moves up and down inside the viewport; let go, it keeps moving and slows down
// (decelerationRate is the share of speed left after one second). Elastic lets the content be
// pulled past its ends with growing resistance and springs it back; Clamped stops it at the
// ends. Runs on real time, so lists still move while the battle is paused.
class ScrollView : public Cloneable<ScrollView> {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* rt) { content_ = rt; }
  // The visible window; by default the scroll view's own rectangle.
  RectTransform* viewport() const;
  void setViewport(RectTransform* rt) { viewport_ = rt; }

  // A bar that follows the list's position; its size is left alone.
  ScrollBar* verticalScrollbar() const { return scrollbar_.get(); }
  void setVerticalScrollbar(ScrollBar* bar) { scrollbar_ = bar; }

  bool vertical() const { return vertical_; }
  // Off: drags and flings do nothing (a guide holding the list still).
  void setVertical(bool on);
  Movement movement() const { return movement_; }
  void setMovement(Movement m) { movement_ = m; }
  float elasticity = 0.1f;        // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;

  // 1 shows the top of the content, 0 the bottom.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float value);
  float velocity() const { return velocity_; }
  void stopMovement() { velocity_ = 0.0f; }
  bool dragging() const { return dragging_; }

  // From the UI input, in canvas units.
  void beginDrag(Vec2 pointer);
  void drag(Vec2 pointer);
  void endDrag();
  // The mouse wheel: each notch away from the player shows wheelStep canvas units more of the
  // top, and the list stops at its ends; a drag in progress or a list held still ignores it.
  void scrollWheel(float notches);
  float wheelStep = 120.0f;

  void lateUpdate() override;
  void onDisable() override;
  void remapReferences(const CloneMap& map) override;

  // How far the content must move (canvas units, up positive) to sit within its bounds.
  float boundsOffset() const;
  // Moves on real time by dt seconds: the fling and the spring back.
  void simulate(float dt);

 private:
  float contentY() const;
  void setContentY(float y);
  // Canvas units per anchored unit of the content, up the tree.
  float contentScale() const;
  float overscroll(float y) const;
  // True while the list lies as it came to rest: within its bounds, not moving, its content's place
  // and size and the viewport's size as they were. Nothing then needs working out again.
  bool stillAtRest() const;

  // The list at its last rest; unset while it moves or after anything scrolls it.
  struct Rest {
    bool set = false;
    Vec2 contentAt, contentSize, viewSize;
  };
  Rest rest_;

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  Handle<ScrollBar> scrollbar_;
  bool vertical_ = true;
  Movement movement_ = Movement::Elastic;
  float velocity_ = 0.0f;   // anchored units per second
  bool dragging_ = false;
  float dragStartPointer_ = 0.0f;
  float dragStartContent_ = 0.0f;
  float prevY_ = 0.0f;
  bool hasPrev_ = false;
  float springVelocity_ = 0.0f;
};

}  // namespace engine
