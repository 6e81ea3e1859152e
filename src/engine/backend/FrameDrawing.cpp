/*
 * Draws a frame into the letterbox's canvas area, and reads that same area back as pixels.
 */
#include "engine/backend/FrameDrawing.h"

#include "engine/backend/CapturedImage.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void drawFrame(Engine& engine, SDL_Renderer* renderer, const Letterbox& letterbox) {
  const auto& area = letterbox.viewport();
  engine.service<RenderSystem>().render(renderer, SDL_Rect{area.x, area.y, area.w, area.h});
}

bool readCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, CapturedImage& out) {
  const auto& area = letterbox.viewport();
  SDL_Rect rect{area.x, area.y, area.w, area.h};
  out.width = area.w;
  out.height = area.h;
  out.rgba.assign(static_cast<std::size_t>(area.w) * area.h * 4, 0);
  // SDL clips a read to the current viewport, so the whole output is restored before rect, which
  // is in output pixels, is used.
  SDL_RenderSetViewport(renderer, nullptr);
  // RGBA32 means bytes in R, G, B, A order on any machine.
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) != 0) {
    log::warning(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
