/*
 * Draws a picture or a plain colour into an element's rectangle. The draw call picks one of three
 * routes: triangles for a fill, up to nine pieces for a sliced sprite with borders, or one whole
 * rectangle. ImageGeometry works out the shapes in canvas units or the unit square, and the
 * CanvasPainter turns them into pixels. The sprite is warmed when it is set on a running image, or
 * else when the image starts running.
 */
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Painter.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  if (sprite_ && isActiveAndEnabled()) sprite_->warm();
}

void Image::warmUp() const {
  if (sprite_) sprite_->warm();
}

void Image::joinSystems() {
  warmUp();
}

void Image::setNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = rectTransform();
  if (!rt) rt = &object().addComponent<RectTransform>();
  // A sprite of 200 pixels at 50 pixels per unit gets 2 canvas units per pixel, so 400 units.
  float unitsPerPixel = 100.0f / sprite_->pixelsPerUnit();
  rt->setSizeDelta({sprite_->width() * unitsPerPixel, sprite_->height() * unitsPerPixel});
}

void Image::draw(CanvasPainter& cp, const UiNode& node) {
  Rect rect = node.rect;
  if (rect.w <= 0 || rect.h <= 0) return;
  Color color = drawColor();
  Painter& p = cp.painter();
  // Sliced is left out because it fills the rectangle by stretching its middle.
  if (sprite_ && preserveAspect_ && type_ != Type::Sliced)
    rect = ImageGeometry::fitAspect(rect, static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height()));

  if (type_ == Type::Filled) {
    // Drawn as triangles over the whole picture, at a size the painter does not see.
    if (sprite_) sprite_->source().drawnInPart();
    drawFilled(cp, rect, sprite_ ? sprite_->texture(p.renderer()) : nullptr);
    return;
  }
  if (!sprite_) {
    p.fillRect(cp.toPixels(rect), color);
    return;
  }
  // The texture itself is left to the painter: a picture drawn from a scaled copy may have let
  // its full-size texture go.
  if (!sprite_->source().hasPixels()) return;
  // A sliced sprite without borders falls through to the plain stretch below, where fillCenter_
  // has no effect.
  if (type_ == Type::Sliced && sprite_->border().any()) {
    const auto& b = sprite_->border();
    // Borders follow the element's own scale, like the rest of it.
    float unitsPerPixel = 100.0f / sprite_->pixelsPerUnit() * node.space.sx;
    for (const auto& s : ImageGeometry::slices(rect, sprite_->width(), sprite_->height(), b.left, b.bottom, b.right,
                                               b.top, unitsPerPixel, fillCenter_))
      p.texture(sprite_->source(), &s.src, cp.toPixels(s.dst), color);
    return;
  }
  p.texture(sprite_->source(), nullptr, cp.toPixels(rect), color);
}

void Image::drawFilled(CanvasPainter& cp, const Rect& rect, SDL_Texture* tex) {
  auto tris = ImageGeometry::fillTriangles(fill_);
  if (tris.empty()) return;
  SDL_Color c = toSdlColor(drawColor());
  if (c.a == 0) return;
  FixedList<SDL_Vertex, ImageGeometry::Triangles::capacity()> verts;
  for (const auto& t : tris) {
    // Points are fractions of the rectangle with y up; the texture's v runs down, hence 1 - t.y.
    SDL_FPoint at = cp.toPixels(Vec2{rect.x + t.x * rect.w, rect.y + t.y * rect.h});
    verts.push_back(SDL_Vertex{at, c, SDL_FPoint{t.x, 1.0f - t.y}});
  }
  // With a sprite but no texture, drawing on would show a solid patch of the tint.
  if (sprite_ && !tex) return;
  cp.painter().triangles(tex, verts);
}

void Image::describe(nlohmann::json& out) const {
  out["sprite"] = sprite_ ? nlohmann::json(sprite_->name()) : nlohmann::json(nullptr);
}

}  // namespace engine
