#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* pixels, float pixelsPerUnit, Vec2 pivot)
    : name_(std::move(name)), pixels_(pixels), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot) {}

Sprite::~Sprite() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (pixels_) SDL_FreeSurface(pixels_);
}

SDL_Texture* Sprite::texture(SDL_Renderer* renderer) const {
  if (!pixels_ || !renderer) return nullptr;
  if (texture_ && textureOwner_ == renderer) return texture_;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTextureFromSurface(renderer, pixels_);
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  textureOwner_ = renderer;
  return texture_;
}

}  // namespace engine
