#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// Pixels in memory plus the texture one renderer made of them, made on first use and kept until
// the pixels change or another renderer asks. Owns both.
class SurfaceTexture {
 public:
  explicit SurfaceTexture(SDL_Surface* owned = nullptr) : surface_(owned) {}
  ~SurfaceTexture();
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;
  SurfaceTexture(SurfaceTexture&& other) noexcept;
  SurfaceTexture& operator=(SurfaceTexture&& other) noexcept;

  SDL_Surface* surface() const { return surface_; }
  // Names these pixels: a new number whenever they are replaced, never reused in a run.
  std::uint64_t id() const { return id_; }
  // Replaces the pixels (taking ownership) and drops the texture.
  void reset(SDL_Surface* owned = nullptr);
  // The texture for this renderer; null without pixels or when the renderer cannot make one.
  SDL_Texture* texture(SDL_Renderer* renderer) const;
  // No pixel is transparent: a copy at full alpha may skip blending.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }

 private:
  void dropTexture() const;

  static std::uint64_t nextId();

  SDL_Surface* surface_ = nullptr;
  std::uint64_t id_ = nextId();
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Renderer* owner_ = nullptr;
  mutable std::uint64_t ownerGeneration_ = 0;
  bool opaque_ = false;
};

}  // namespace engine
