#include "engine/ui/ScrollBar.h"

#include "engine/core/Object.h"

namespace engine {

void ScrollBar::setValue(float v) {
  value_ = clamp01(v);
  layoutHandle();
}

void ScrollBar::setSize(float s) {
  size_ = clamp01(s);
  layoutHandle();
}

void ScrollBar::setHandle(RectTransform* rt) {
  handle_ = rt;
  layoutHandle();
}

void ScrollBar::layoutHandle() {
  RectTransform* h = handle_.get();
  if (!h) return;
  // The handle spans its share of the bar, and slides over what is left.
  float bottom = value_ * (1.0f - size_);
  h->setAnchors({0.0f, bottom}, {1.0f, bottom + size_});
  h->setSizeDelta({0.0f, 0.0f});
  h->setAnchoredPosition({0.0f, 0.0f});
}

void ScrollBar::remapReferences(const CloneMap& map) { map.remap(handle_); }

}  // namespace engine
