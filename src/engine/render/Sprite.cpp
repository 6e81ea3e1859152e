#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* pixels, float pixelsPerUnit, Vec2 pivot)
    : name_(std::move(name)), pixels_(pixels), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {}

std::shared_ptr<const Sprite> Sprite::solid(std::string name, int width, int height, Color color,
                                           float pixelsPerUnit) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) {
    auto channel = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, channel(color.r), channel(color.g), channel(color.b),
                                         channel(color.a)));
  }
  return std::make_shared<const Sprite>(std::move(name), s, pixelsPerUnit);
}

}  // namespace engine
