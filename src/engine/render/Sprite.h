#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {

// A picture from the asset archive: straight-alpha RGBA pixels plus how to place them.
// Textures are made from the pixels on first use by a renderer and kept.
class Sprite {
 public:
  Sprite(std::string name, SDL_Surface* pixels, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  ~Sprite() = default;
  // A plain rectangle of one colour (tests, stand-ins for missing art).
  static std::shared_ptr<const Sprite> solid(std::string name, int width, int height, Color color,
                                             float pixelsPerUnit = 100.0f);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return pixels() ? pixels()->w : 0; }
  int height() const { return pixels() ? pixels()->h : 0; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // From the bottom left, 0..1.
  Vec2 pivot() const { return pivot_; }
  // Nine-slice insets in pixels: left, bottom, right, top (all 0 for a plain picture).
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  };
  const Border& border() const { return border_; }
  void setBorder(Border b) { border_ = b; }
  // Size in world units.
  Vec2 worldSize() const { return {width() / pixelsPerUnit_, height() / pixelsPerUnit_}; }

  SDL_Surface* pixels() const { return pixels_.surface(); }
  // The texture for this renderer, made on first use; null when the renderer cannot make one.
  SDL_Texture* texture(SDL_Renderer* renderer) const { return pixels_.texture(renderer); }
  const SurfaceTexture& source() const { return pixels_; }

 private:
  std::string name_;
  SurfaceTexture pixels_;
  float pixelsPerUnit_;
  Vec2 pivot_;
  Border border_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
