#include "engine/backend/FrameDrawing.h"

#include "engine/backend/CapturedImage.h"
#include "engine/core/Log.h"

namespace engine {

void drawFrame(Engine& engine, SDL_Renderer* renderer, const Letterbox& letterbox) {
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const auto& area = letterbox.viewport();
  SDL_Rect viewport{area.x, area.y, area.w, area.h};
  SDL_RenderSetViewport(renderer, &viewport);
  // TODO(render): the scene renderer's entry point goes here once it lands.
  SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_RenderSetViewport(renderer, nullptr);
}

bool readCanvas(SDL_Renderer* renderer, const Letterbox& letterbox, CapturedImage& out) {
  const auto& area = letterbox.viewport();
  SDL_Rect rect{area.x, area.y, area.w, area.h};
  out.width = area.w;
  out.height = area.h;
  out.rgba.assign(static_cast<std::size_t>(area.w) * area.h * 4, 0);
  SDL_RenderSetViewport(renderer, nullptr);
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) != 0) {
    log::warning(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
