#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace engine {

class Painter;

// Draws a sprite in the world at its object's position, scale and rotation, placed by the
// sprite's pivot. Lower sortingOrder draws first; equal orders draw in tree order. All world
// sprites draw below the UI.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

  const SpritePtr& sprite() const { return sprite_; }
  // A new sprite while running starts its decode (Sprite::warm).
  void setSprite(SpritePtr sprite);
  // Multiplies the sprite's pixels; alpha fades it.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Mirrors the picture about its pivot.
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { flipY_ = f; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  // Shifts the picture inside its own rectangle, wrapping around (a scrolling sky): in fractions
  // of the picture, x to the left and y downward as it grows. Flips and rotation do not apply
  // while it is not zero.
  Vec2 textureOffset() const { return textureOffset_; }
  void setTextureOffset(Vec2 offset) { textureOffset_ = offset; }

  // The rectangle the sprite covers in the world (ignoring rotation); empty without a sprite.
  Rect worldBounds() const;
  void draw(Painter& painter, const Camera::View& view) const;
  // Drawn now, it would hide every pixel of the view: an opaque picture at full alpha, not
  // rotated, covering it all (a background). Nothing drawn before it would show.
  bool coversOpaquely(const Camera::View& view) const;
  void warmUp() const override;
  void describe(nlohmann::json& out) const override;

 protected:
  // Joins and leaves the draw registry as it starts and stops running; starting warms the sprite.
  void joinSystems() override;
  void leaveSystems() override;

 private:
  void drawWrapped(Painter& painter, const SDL_FRect& dst) const;

  SpritePtr sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
  Vec2 textureOffset_{};
};

}  // namespace engine
