#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

// A picture in a UI rectangle, tinted by its colour; without a sprite, a plain rectangle of its
// colour. Simple stretches the picture over the rectangle (or fits it, keeping its shape, with
// preserveAspect); Sliced keeps the sprite's border pixels at their size and stretches the rest
// (nine-slice); Filled shows only a fillAmount (0..1) of it, horizontally, vertically or around
// the middle.
class Image : public Cloneable<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  using FillMethod = ImageGeometry::FillMethod;

  Image() : Cloneable<Image, Graphic>(true) {}
  explicit Image(SpritePtr sprite) : Image() { sprite_ = std::move(sprite); }

  const SpritePtr& sprite() const { return sprite_; }
  // A new sprite while running starts its decode (Sprite::warm).
  void setSprite(SpritePtr sprite);
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  float fillAmount() const { return fill_.amount; }
  void setFillAmount(float amount) { fill_.amount = clamp01(amount); }
  FillMethod fillMethod() const { return fill_.method; }
  void setFillMethod(FillMethod m) { fill_.method = m; }
  // See ImageGeometry::Fill for what the origin numbers mean.
  int fillOrigin() const { return fill_.origin; }
  void setFillOrigin(int origin) { fill_.origin = origin; }
  bool fillClockwise() const { return fill_.clockwise; }
  void setFillClockwise(bool cw) { fill_.clockwise = cw; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool on) { fillCenter_ = on; }

  // Sizes the rectangle to the sprite's own size (one canvas unit per pixel at 100 pixels per
  // unit). The anchors are left alone, so stretched anchors still add their span.
  void setNativeSize();

  void draw(CanvasPainter& painter, const UiNode& node) override;
  void warmUp() const override;
  void describe(nlohmann::json& out) const override;

 protected:
  // Starting to run warms the sprite: it is about to be drawn.
  void joinSystems() override;

 private:
  void drawFilled(CanvasPainter& painter, const Rect& rect, SDL_Texture* texture);

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  ImageGeometry::Fill fill_;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

}  // namespace engine
