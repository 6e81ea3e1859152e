/*
 * Places a sprite in the view from its object's transform, its pivot and its flips, and hands it
 * to the painter. worldBounds() works in world units with y upward and draw() in pixels with y
 * downward, so each applies the pivot its own way. A texture offset sends draw() to drawWrapped(),
 * which paints up to four pieces. Starting and stopping add the renderer to the DrawRegistry and
 * remove it.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/render/Painter.h"

namespace engine {

Rect SpriteRenderer::worldBounds() const {
  if (!sprite_) return {};
  Vec3 pos = object().position();
  Vec3 scale = object().lossyScale();
  Vec2 size = sprite_->worldSize();
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  // A flip and a negative scale cancel each other. Mirroring moves the pivot to the other side,
  // 0.2 becoming 0.8, so the picture turns about the object's position.
  bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);
  float px = mirrorX ? 1.0f - sprite_->pivot().x : sprite_->pivot().x;
  float py = mirrorY ? 1.0f - sprite_->pivot().y : sprite_->pivot().y;
  return {pos.x - px * w, pos.y - py * h, w, h};
}

bool SpriteRenderer::coversOpaquely(const Camera::View& view) const {
  // The cheap tests come first because source() may decode the pixels on this thread; opaque() is
  // known only after that.
  if (!sprite_ || color_.a < 1.0f || object().rotation() != 0.0f || !sprite_->source().opaque()) return false;
  const Rect r = worldBounds();
  const SDL_FPoint topLeft = view.toPixels({r.x, r.y + r.h});
  const SDL_FPoint bottomRight = view.toPixels({r.x + r.w, r.y});
  // A quarter pixel of slack: the drawn edges land on the same pixel centres.
  constexpr float slack = 0.25f;
  return topLeft.x <= slack && topLeft.y <= slack && bottomRight.x >= view.width - slack &&
         bottomRight.y >= view.height - slack;
}

void SpriteRenderer::draw(Painter& painter, const Camera::View& view) const {
  if (!sprite_) return;
  Vec3 pos = object().position();
  Vec3 scale = object().lossyScale();
  Vec2 size = sprite_->worldSize();
  float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit;
  float h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
  if (w <= 0.0f || h <= 0.0f) return;
  bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);
  // The pivot stays put when the picture is mirrored.
  float px = mirrorX ? 1.0f - sprite_->pivot().x : sprite_->pivot().x;
  float py = mirrorY ? 1.0f - sprite_->pivot().y : sprite_->pivot().y;
  SDL_FPoint at = view.toPixels({pos.x, pos.y});
  // The pivot counts from the bottom and pixels from the top: pivot y 0.25 at height 100 puts the
  // top edge 75 pixels above the position.
  SDL_FRect dst{at.x - px * w, at.y - (1.0f - py) * h, w, h};
  // Off screen: skipped. A rotated sprite may reach up to its longer side further.
  const float margin = object().rotation() == 0.0f ? 0.0f : std::fmax(w, h);
  if (dst.x > view.width + margin || dst.y > view.height + margin || dst.x + dst.w < -margin ||
      dst.y + dst.h < -margin)
    return;
  if (textureOffset_.x != 0.0f || textureOffset_.y != 0.0f) {
    drawWrapped(painter, dst);
    return;
  }
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  // The turning point is relative to the top left corner of dst, not to the view.
  SDL_FPoint centre{px * w, (1.0f - py) * h};
  painter.texture(sprite_->source(), nullptr, dst, color_, -object().rotation(), &centre, static_cast<SDL_RendererFlip>(flip));
}

void SpriteRenderer::drawWrapped(Painter& painter, const SDL_FRect& dst) const {
  // In the pixels decoded, which may be a smaller copy's than the sprite's own size.
  const SurfaceTexture& source = sprite_->source();
  // Drawn in parts, in the pixels as they are now.
  source.drawnInPart();
  // Read after drawnInPart(), which may bring back the full pixels and change both numbers.
  const int pw = source.width(), ph = source.height();
  if (pw <= 0 || ph <= 0) return;
  auto frac = [](float v) { return v - std::floor(v); };
  // Where the picture starts at the left and top edges of the rectangle, in its pixels.
  const int startX = static_cast<int>(std::lround(frac(textureOffset_.x) * pw)) % pw;
  // Rounding can land on the full size, which the remainder turns back into 0: an offset of 0
  // gives ph % ph = 0. An offset of 0.25 with 100 rows gives 75.
  const int startY = static_cast<int>(std::lround((1.0f - frac(textureOffset_.y)) * ph)) % ph;
  struct Span {
    int from, length;
  };
  // At startX 50 of 200 the left piece shows pixels 50 to 199 and the right one 0 to 49; at startX
  // 0 the second piece is empty and skipped.
  const Span columns[2] = {{startX, pw - startX}, {0, startX}};
  const Span rows[2] = {{startY, ph - startY}, {0, startY}};
  float y = dst.y;
  for (const Span& r : rows) {
    if (r.length <= 0) continue;
    float h = dst.h * r.length / ph;
    float x = dst.x;
    for (const Span& c : columns) {
      if (c.length <= 0) continue;
      float w = dst.w * c.length / pw;
      SDL_Rect src{c.from, r.from, c.length, r.length};
      painter.texture(source, &src, SDL_FRect{x, y, w, h}, color_);
      x += w;
    }
    y += h;
  }
}

void SpriteRenderer::describe(nlohmann::json& out) const {
  out["sprite"] = sprite_ ? nlohmann::json(sprite_->name()) : nlohmann::json(nullptr);
  out["alpha"] = color_.a;
}

void SpriteRenderer::setSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  // An inactive renderer starts no decode here; joinSystems() warms the sprite when it starts.
  if (sprite_ && isActiveAndEnabled()) sprite_->warm();
}

void SpriteRenderer::warmUp() const {
  if (sprite_) sprite_->warm();
}

void SpriteRenderer::joinSystems() {
  warmUp();
  if (auto* registry = engine().findService<DrawRegistry>()) registry->add(*this);
}

void SpriteRenderer::leaveSystems() {
  if (auto* registry = engine().findService<DrawRegistry>()) registry->remove(*this);
}

}  // namespace engine
