/*
 * Turns a touch's horizontal position into a value from 0 to 1 and lays out the fill and handle to
 * match. Touches pass through valueAt and snapped into moveTo, which calls the listener; setValue
 * shares the snapping and layout but stays silent. Drags count only after a pointerDown has set
 * dragged_.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

float Slider::snapped(float v) const {
  v = clamp01(std::isfinite(v) ? v : 0.0f);
  // With 4 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  return steps_ > 0 ? std::round(v * static_cast<float>(steps_)) / static_cast<float>(steps_) : v;
}

void Slider::setValue(float v) {
  value_ = snapped(v);
  layout();
}

void Slider::setSteps(int steps) {
  steps_ = steps < 0 ? 0 : steps;
  // Snaps the current value to the new steps.
  setValue(value_);
}

void Slider::setFillRect(RectTransform* rt) {
  fill_ = rt;
  layout();
}

void Slider::setHandleRect(RectTransform* rt) {
  handle_ = rt;
  layout();
}

void Slider::layout() {
  if (RectTransform* f = fill_.get()) {
    f->setAnchors({0.0f, 0.0f}, {value_, 1.0f});
    f->setSizeDelta({0.0f, 0.0f});
    f->setAnchoredPosition({0.0f, 0.0f});
  }
  if (RectTransform* h = handle_.get()) {
    // The handle keeps its own size and rides along the middle of the bar.
    h->setAnchors({value_, 0.5f}, {value_, 0.5f});
    h->setAnchoredPosition({0.0f, 0.0f});
  }
}

// A bar at x 100, 400 wide, touched at 220 gives 0.3 before snapping.
float Slider::valueAt(Vec2 point) const {
  const auto* rt = object().getComponent<RectTransform>();
  if (!rt) return value_;
  const Rect r = rt->canvasRect();
  if (r.w <= 0.0f) return value_;
  return snapped((point.x - r.x) / r.w);
}

void Slider::moveTo(Vec2 point) {
  const float v = valueAt(point);
  // Movement within one step ends here, without calling the listener.
  if (v == value_) return;
  value_ = v;
  layout();
  onValueChanged_.invoke();
}

void Slider::pointerDown(Vec2 point) {
  if (!isActiveAndEnabled()) return;
  dragged_ = true;
  moveTo(point);
}

void Slider::pointerDrag(Vec2 point) {
  if (dragged_ && isActiveAndEnabled()) moveTo(point);
}

void Slider::pointerUp(Vec2 point) {
  // Must come before dragged_ is cleared, or the release point would be ignored.
  pointerDrag(point);
  dragged_ = false;
}

void Slider::remapReferences(const CloneMap& map) {
  map.remap(fill_);
  map.remap(handle_);
  onValueChanged_.remap(map);
}

void Slider::describe(nlohmann::json& out) const { out["value"] = std::round(static_cast<double>(value_) * 1000.0) / 1000.0; }

}  // namespace engine
