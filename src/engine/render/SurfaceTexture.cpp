#include "engine/render/SurfaceTexture.h"

#include <atomic>
#include <utility>

#include "engine/render/RendererRegistry.h"

namespace engine {

std::uint64_t SurfaceTexture::nextId() {
  // Pictures are decoded on loading threads too.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

SurfaceTexture::~SurfaceTexture() { reset(); }

SurfaceTexture::SurfaceTexture(SurfaceTexture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      id_(std::exchange(other.id_, nextId())),
      texture_(std::exchange(other.texture_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      ownerGeneration_(other.ownerGeneration_),
      opaque_(other.opaque_) {}

SurfaceTexture& SurfaceTexture::operator=(SurfaceTexture&& other) noexcept {
  if (this != &other) {
    reset();
    surface_ = std::exchange(other.surface_, nullptr);
    id_ = std::exchange(other.id_, nextId());
    texture_ = std::exchange(other.texture_, nullptr);
    owner_ = std::exchange(other.owner_, nullptr);
    ownerGeneration_ = other.ownerGeneration_;
    opaque_ = other.opaque_;
  }
  return *this;
}

void SurfaceTexture::reset(SDL_Surface* owned) {
  dropTexture();
  if (surface_ && surface_ != owned) SDL_FreeSurface(surface_);
  if (surface_ != owned) {
    id_ = nextId();
    opaque_ = false;
  }
  surface_ = owned;
}

void SurfaceTexture::dropTexture() const {
  // A forgotten renderer already freed its textures along with itself.
  if (texture_ && RendererRegistry::alive(owner_, ownerGeneration_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
}

SDL_Texture* SurfaceTexture::texture(SDL_Renderer* renderer) const {
  if (!surface_ || !renderer) return nullptr;
  const std::uint64_t generation = RendererRegistry::generation(renderer);
  if (texture_ && owner_ == renderer && ownerGeneration_ == generation) return texture_;
  dropTexture();
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  owner_ = renderer;
  ownerGeneration_ = generation;
  return texture_;
}

}  // namespace engine
