#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A vertical bar beside a list showing where the list stands: the handle (a child rectangle)
// takes `size` of the bar's height and sits at `value` (1 at the top, 0 at the bottom). A scroll
// view it is attached to moves the value; the size is the scene's to set (0 hides the handle).
class ScrollBar : public Cloneable<ScrollBar> {
 public:
  float value() const { return value_; }
  void setValue(float v);
  float size() const { return size_; }
  void setSize(float s);
  RectTransform* handle() const { return handle_.get(); }
  void setHandle(RectTransform* rt);

  void remapReferences(const CloneMap& map) override;

 private:
  void layoutHandle();

  Handle<RectTransform> handle_;
  float value_ = 1.0f;
  float size_ = 0.2f;
};

}  // namespace engine
