/*
 * Scrolls a content rectangle by changing its anchored y. Drag calls place the content straight
 * from the pointer, while simulate, run each frame from lateUpdate, measures the speed of that
 * movement and, once the drag ends, turns it into a fling, a spring back or a stop. Rectangles and
 * pointers are in canvas units but positions and velocity_ are in anchored units, so distances are
 * divided by contentScale before use. Whatever scrolls the list outside simulate clears rest_, or
 * the next frame could skip its work.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Eases current toward target like a critically damped spring; vel carries between calls.
float smoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  // The floor keeps omega finite when elasticity is set to zero.
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Passing the target in either direction lands exactly on it and drops the speed, so the spring
  // cannot swing back and forth.
  if ((target - current > 0.0f) == (out > target)) {  // no overshoot
    out = target;
    vel = 0.0f;
  }
  return out;
}

// The part of a pull past the end that shows: it grows ever slower as the pull gets longer.
float rubber(float over, float viewSize) {
  // The result approaches viewSize but never reaches it: with a view of 1000, a pull of 200 shows
  // about 99.
  if (viewSize <= 0.0f) return 0.0f;
  float shown = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
  return over < 0 ? -shown : shown;
}

}  // namespace

// May still be null when the object has no RectTransform, so callers check it.
RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return object().getComponent<RectTransform>();
}

// Only drags and speed stop here; simulate does not look at vertical_, so an elastic list switched
// off past its end still springs back.
void ScrollView::setVertical(bool on) {
  vertical_ = on;
  if (!on) {
    dragging_ = false;
    velocity_ = 0.0f;
  }
}

float ScrollView::contentY() const { return content_ ? content_->anchoredPosition().y : 0.0f; }

void ScrollView::setContentY(float y) {
  if (RectTransform* c = content_.get()) c->setAnchoredPosition({c->anchoredPosition().x, y});
}

// The parent's scale is the one that counts, because the content's anchored position is measured
// in its parent's units. Callers divide by the result, hence 1 in place of zero.
float ScrollView::contentScale() const {
  RectTransform* c = content_.get();
  if (!c || !c->object().parent()) return 1.0f;
  float s = RectTransform::resolve(*c->object().parent()).space.sy;
  return s != 0.0f ? std::fabs(s) : 1.0f;
}

float ScrollView::boundsOffset() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return 0.0f;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float cTop = cr.y + cr.h, vTop = vr.y + vr.h;
  // Tested first, since a list shorter than the viewport could otherwise be sent to the bottom
  // edge by the last test.
  if (cr.h <= vr.h) return vTop - cTop;  // a short list sits at the top
  if (cTop < vTop) return vTop - cTop;    // pulled down past its top
  if (cr.y > vr.y) return vr.y - cr.y;    // pushed up past its bottom
  return 0.0f;
}

// Goes outside 0..1 while the content is pulled past an end.
float ScrollView::verticalNormalizedPosition() const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return 1.0f;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float range = cr.h - vr.h;
  if (range <= 0.0f) return 1.0f;
  float scrolled = (cr.y + cr.h) - (vr.y + vr.h);
  return 1.0f - scrolled / range;
}

void ScrollView::setVerticalNormalizedPosition(float value) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  float range = std::fmax(cr.h - vr.h, 0.0f);
  // Distance the content's top should stand above the viewport's top: content 3000, viewport 1000
  // and value 0.25 give 0.75 * 2000 = 1500.
  float want = (1.0f - value) * range;
  float now = (cr.y + cr.h) - (vr.y + vr.h);
  setContentY(contentY() + (want - now) / contentScale());
  velocity_ = 0.0f;
  // Forgetting the previous position keeps this jump from being measured as finger speed.
  hasPrev_ = false;
  rest_.set = false;
}

void ScrollView::beginDrag(Vec2 pointer) {
  rest_.set = false;
  if (!vertical_ || !content_ || !isActiveAndEnabled()) return;
  dragging_ = true;
  dragStartPointer_ = pointer.y;
  dragStartContent_ = contentY();
  velocity_ = 0.0f;
  hasPrev_ = false;
}

void ScrollView::drag(Vec2 pointer) {
  if (!dragging_ || !vertical_) return;
  float scale = contentScale();
  // Worked out from where the drag began, not from the last move, so the resistance applied below
  // never accumulates.
  float y = dragStartContent_ + (pointer.y - dragStartPointer_) / scale;
  // The unrestricted position has to be set first, because boundsOffset measures the rectangles as
  // they stand.
  setContentY(y);
  float off = boundsOffset() / scale;
  if (off != 0.0f) {
    if (movement_ == Movement::Clamped) {
      y += off;
    } else if (movement_ == Movement::Elastic) {
      RectTransform* v = viewport();
      float viewSize = v ? v->canvasRect().h / scale : 0.0f;
      // Adding off returns to the edge; taking away the rubber part leaves the content that far
      // past it.
      y += off - rubber(off, viewSize);
    }
    setContentY(y);
  }
}

// velocity_ is kept, and simulate carries it on as the fling.
void ScrollView::endDrag() { dragging_ = false; }

void ScrollView::scrollWheel(float notches) {
  rest_.set = false;
  if (!vertical_ || dragging_ || !content_ || !isActiveAndEnabled()) return;
  float scale = contentScale();
  velocity_ = 0.0f;
  hasPrev_ = false;
  setContentY(contentY() - notches * wheelStep / scale);
  // Stops at the ends whatever the movement type, Unrestricted included.
  if (float off = boundsOffset() / scale; off != 0.0f) setContentY(contentY() + off);
}

void ScrollView::lateUpdate() { simulate(engine().time().realDeltaTime()); }

bool ScrollView::stillAtRest() const {
  const RectTransform* c = content_.get();
  const RectTransform* v = viewport();
  return rest_.set && c && v && !dragging_ && velocity_ == 0.0f && c->anchoredPosition() == rest_.contentAt &&
         c->sizeDelta() == rest_.contentSize && v->sizeDelta() == rest_.viewSize;
}

void ScrollView::simulate(float dt) {
  if (!content_ || dt <= 0.0f) return;
  // A list that stands still costs a frame nothing: no layout is worked out for it.
  if (stillAtRest()) return;
  rest_.set = false;
  float scale = contentScale();
  float y = contentY();
  if (!dragging_) {
    float off = boundsOffset() / scale;
    if (off == 0.0f && velocity_ == 0.0f) {
      // Within its bounds and not moving: at rest until something moves or resizes it.
      if (RectTransform* v = viewport()) rest_ = {true, content_->anchoredPosition(), content_->sizeDelta(), v->sizeDelta()};
    }
    if (off != 0.0f && movement_ == Movement::Elastic) {
      y = smoothDamp(y, y + off, velocity_, elasticity, dt);
      if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
      setContentY(y);
    } else if (inertia && velocity_ != 0.0f) {
      // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
      // 1000 is 135 after one second, however many frames that took.
      velocity_ *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
      y += velocity_ * dt;
      setContentY(y);
    } else if (!inertia) {
      velocity_ = 0.0f;
    }
    if (movement_ == Movement::Clamped) {
      float after = boundsOffset() / scale;
      if (after != 0.0f) {
        setContentY(contentY() + after);
        velocity_ = 0.0f;
      }
    }
  } else if (inertia && hasPrev_) {
    // The speed of the finger, smoothed, becomes the fling.
    float now = (y - prevY_) / dt;
    // A frame of 0.02 s moves the estimate a fifth of the way to the newest speed; from 0.1 s on
    // it is replaced outright.
    velocity_ = lerp(velocity_, now, std::fmin(dt * 10.0f, 1.0f));
  }
  prevY_ = contentY();
  hasPrev_ = true;
  // The frame that records a rest still gets here, so the bar shows the final position before
  // later frames return early.
  if (ScrollBar* bar = scrollbar_.get()) bar->setValue(verticalNormalizedPosition());
}

void ScrollView::onDisable() {
  rest_.set = false;
  dragging_ = false;
  velocity_ = 0.0f;
  hasPrev_ = false;
}

void ScrollView::remapReferences(const CloneMap& map) {
  map.remap(content_);
  map.remap(viewport_);
  map.remap(scrollbar_);
}

}  // namespace engine
