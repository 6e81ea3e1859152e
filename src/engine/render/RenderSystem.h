#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/BakedCopyCache.h"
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
};

}  // namespace engine
