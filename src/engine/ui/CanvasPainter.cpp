/*
 * Turns canvas units into viewport pixels and keeps the painter's clip in step with the element
 * being drawn. One constructor derives the scale from the viewport height, the other takes scale
 * and origin as given. A clip set by clipTo stays in force until a later call changes it.
 */
#include "engine/ui/CanvasPainter.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

CanvasPainter::CanvasPainter(Painter& painter, TextCache& text, FontLibrary& fonts, Vec2 canvasSize)
    : painter_(painter), text_(text), fonts_(fonts), canvasSize_(canvasSize),
      k_(canvasSize.y > 0 ? static_cast<float>(painter.height()) / canvasSize.y : 1.0f),
      origin_{0.0f, canvasSize.y * k_} {}

CanvasPainter::CanvasPainter(Painter& painter, TextCache& text, FontLibrary& fonts, Vec2 canvasSize,
                             SDL_FPoint origin, float pixelsPerUnit)
    : painter_(painter), text_(text), fonts_(fonts), canvasSize_(canvasSize), k_(pixelsPerUnit), origin_(origin) {}

bool CanvasPainter::clipTo(const UiNode& node) {
  if (!node.clipped) {
    if (clipping_) painter_.setClip(nullptr);
    clipping_ = false;
    return true;
  }
  SDL_FRect f = toPixels(node.clip);
  // Rounds outward so partly covered pixels stay visible: x 10.4 with width 5.2 gives 10 to 16.
  SDL_Rect r{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), 0, 0};
  r.w = static_cast<int>(std::ceil(f.x + f.w)) - r.x;
  r.h = static_cast<int>(std::ceil(f.y + f.h)) - r.y;
  if (r.w <= 0 || r.h <= 0) return false;
  if (!clipping_ || r.x != clip_.x || r.y != clip_.y || r.w != clip_.w || r.h != clip_.h) {
    painter_.setClip(&r);
    clip_ = r;
    clipping_ = true;
  }
  return true;
}

}  // namespace engine
