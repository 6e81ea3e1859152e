#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/render/Painter.h"

namespace engine {

Rect SpriteRenderer::worldBounds() const {
  if (!sprite_) return {};
  Vec3 pos = object().position();
  Vec3 scale = object().lossyScale();
  Vec2 size = sprite_->worldSize();
  float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
  bool mirrorX = flipX_ != (scale.x < 0), mirrorY = flipY_ != (scale.y < 0);
  float px = mirrorX ? 1.0f - sprite_->pivot().x : sprite_->pivot().x;
  float py = mirrorY ? 1.0f - sprite_->pivot().y : sprite_->pivot().y;
  return {pos.x - px * w, pos.y - py * h, w, h};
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
  SDL_FRect dst{at.x - px * w, at.y - (1.0f - py) * h, w, h};
  // Off screen: skipped. A rotated sprite may reach up to its longer side further.
  const float margin = object().rotation() == 0.0f ? 0.0f : std::fmax(w, h);
  if (dst.x > view.width + margin || dst.y > view.height + margin || dst.x + dst.w < -margin ||
      dst.y + dst.h < -margin)
    return;
  int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  SDL_FPoint centre{px * w, (1.0f - py) * h};
  painter.texture(sprite_->source(), nullptr, dst, color_, -object().rotation(), &centre, static_cast<SDL_RendererFlip>(flip));
}

void SpriteRenderer::describe(nlohmann::json& out) const {
  out["sprite"] = sprite_ ? nlohmann::json(sprite_->name()) : nlohmann::json(nullptr);
}

}  // namespace engine
