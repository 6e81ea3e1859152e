#pragma once
#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/ui/RectSpace.h"

namespace engine {

class Painter;
class TextCache;
class FontLibrary;

// Draws one canvas: turns canvas units (y up) into viewport pixels (y down) and clips to the
// masks of the element being drawn.
class CanvasPainter {
 public:
  // A canvas over the whole viewport.
  CanvasPainter(Painter& painter, TextCache& text, FontLibrary& fonts, Vec2 canvasSize);
  // A canvas anywhere: its bottom-left corner lands at origin (viewport pixels), pixelsPerUnit
  // pixels per canvas unit (a canvas in the world).
  CanvasPainter(Painter& painter, TextCache& text, FontLibrary& fonts, Vec2 canvasSize, SDL_FPoint origin,
                float pixelsPerUnit);

  Painter& painter() const { return painter_; }
  TextCache& text() const { return text_; }
  FontLibrary& fonts() const { return fonts_; }
  // Viewport pixels per canvas unit.
  float pixelsPerUnit() const { return k_; }
  Vec2 canvasSize() const { return canvasSize_; }

  SDL_FRect toPixels(const Rect& canvasRect) const {
    return {origin_.x + canvasRect.x * k_, origin_.y - (canvasRect.y + canvasRect.h) * k_, canvasRect.w * k_,
            canvasRect.h * k_};
  }
  SDL_FPoint toPixels(Vec2 canvasPoint) const { return {origin_.x + canvasPoint.x * k_, origin_.y - canvasPoint.y * k_}; }
  // Clips what follows to the node's mask (or lifts the clip); false when nothing can show.
  bool clipTo(const UiNode& node);

 private:
  Painter& painter_;
  TextCache& text_;
  FontLibrary& fonts_;
  Vec2 canvasSize_;
  float k_;
  SDL_FPoint origin_;
  bool clipping_ = false;
  SDL_Rect clip_{};
};

}  // namespace engine
