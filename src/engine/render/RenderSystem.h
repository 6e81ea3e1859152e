#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/BakedCopyCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextCache.h"

namespace engine {

class Canvas;

// Draws the live scenes (the active one and the one kept across scenes) onto a renderer:
// the camera's background, then the world's sprites, particle bursts and world canvases by
// sorting order (tree order among equals), then each overlay canvas by sorting order, its
// elements in tree order.
//
// For the backend:
//   auto& rs = engine.service<engine::RenderSystem>();
//   rs.render(renderer, viewport);   // viewport: where the 9:16 picture goes in the output
//   // (RenderSystem::letterbox(w, h) gives the usual one); then SDL_RenderPresent.
// Call render from the backend's draw step (ModuleStep::Draw) so routines waiting for the end of the frame see the
// frame. Before destroying a renderer call RendererRegistry::forget(renderer).
// Give it the archive's font with fonts().setFontData(...); until then the system font is used.
class RenderSystem : public EngineService {
 public:
  explicit RenderSystem(Engine& engine);

  // Clears the whole output to black and draws the scenes into viewport (output pixels).
  void render(SDL_Renderer* renderer, const SDL_Rect& viewport);
  // The same over the whole output.
  void render(SDL_Renderer* renderer, int outputWidth, int outputHeight);
  // The largest 9:16 rectangle centred in an output of that size.
  static SDL_Rect letterbox(int outputWidth, int outputHeight, float aspect = 9.0f / 16.0f);

  // On a software renderer whose pixels pictures are drawn into (the window), a frame is drawn
  // again only where it differs from the last one: what would be drawn is written down, compared
  // with the last frame's list, and drawn inside the changed tiles only. The pixels outside them
  // must still hold the last frame (the window's own surface does); invalidate() asks for a whole
  // frame next (the window was uncovered, resized, moved to another screen).
  void setPartialRedraw(bool on) {
    partial_ = on;
    invalid_ = true;
  }
  bool partialRedraw() const { return partial_; }
  void invalidate() { invalid_ = true; }
  // Whether the last frame was drawn only in part, and where (output pixels): what the window
  // needs to show of it.
  bool lastFramePartial() const { return lastPartial_; }
  std::span<const SDL_Rect> lastDamage() const { return damage_.rects(); }
  // Beyond this share of the viewport changed, the whole frame is drawn.
  static constexpr double kWholeFrameShare = 0.7;

  FontLibrary& fonts() { return fonts_; }
  TextCache& text() { return text_; }
  // Copies of pictures baked at their drawn size and tint, used on the software renderer.
  BakedCopyCache& bakes() { return bakes_; }

  struct FrameStats {
    int drawCalls = 0;
    // Of those, pictures drawn straight into a software renderer's pixels.
    int directDraws = 0;
    int sprites = 0;
    int graphics = 0;
    std::int64_t textRasterizations = 0;  // during this frame
  };
  const FrameStats& lastFrame() const { return last_; }
  std::int64_t framesDrawn() const { return frames_; }
  // The viewport of the last frame (0 x 0 before the first).
  const SDL_Rect& lastViewport() const { return viewport_; }

 private:
  // Fills the output outside the viewport with black.
  static void clearBars(SDL_Renderer* renderer, const SDL_Rect& viewport);
  void drawCanvas(class CanvasPainter& painter, Canvas& canvas);

  Engine& engine_;
  FontLibrary fonts_;
  TextCache text_;
  BakedCopyCache bakes_;
  FrameStats last_;
  std::int64_t frames_ = 0;
  SDL_Rect viewport_{};
  std::vector<Canvas*> overlays_;
  bool partial_ = false;
  bool invalid_ = true;
  bool lastPartial_ = false;
  DrawList current_, previous_;
  Damage damage_;
  // The pixels the last list was drawn into.
  SDL_Surface* lastTarget_ = nullptr;
  void* lastPixels_ = nullptr;
  int lastTargetW_ = 0, lastTargetH_ = 0;
};

}  // namespace engine
