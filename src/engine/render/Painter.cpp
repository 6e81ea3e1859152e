#include "engine/render/Painter.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/BakedCopyCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RendererRegistry.h"

namespace engine {

namespace {
// A destination this many times the viewport's size away or across shows nothing a player could
// make out, and its pixel count would overflow or ask the renderer for a scaled copy of terabytes.
// Such a draw is skipped, with one warning.
constexpr float kFarBeyondScreen = 16.0f;

bool farBeyond(const SDL_FRect& dst, const SDL_Rect& viewport) {
  const float w = static_cast<float>(viewport.w), h = static_cast<float>(viewport.h);
  const float limitW = kFarBeyondScreen * (w > 1 ? w : 1), limitH = kFarBeyondScreen * (h > 1 ? h : 1);
  return !(std::fabs(dst.w) <= limitW && std::fabs(dst.h) <= limitH && std::fabs(dst.x) <= limitW &&
           std::fabs(dst.y) <= limitH);
}

void warnFarBeyond(const SDL_FRect& dst) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  log::warning("a picture drawn at " + std::to_string(dst.w) + " x " + std::to_string(dst.h) + " pixels, at " +
               std::to_string(dst.x) + ", " + std::to_string(dst.y) +
               ", lies far beyond the screen and is not drawn (a scale, camera size or pixels-per-unit out of range?)");
}


// The whole pixels a destination covers: those whose middle lies inside it, its right and bottom
// edges left out, as a picture drawn straight into the pixels covers them. Two pieces that meet
// (the slices of a sliced button) then share no pixel and leave none between them, also when
// they meet on a pixel's middle and one is drawn from a baked copy, the other from its picture.
SDL_Rect snapped(const SDL_FRect& dst) {
  auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
  const int x0 = edge(dst.x), y0 = edge(dst.y);
  return {x0, y0, edge(dst.x + dst.w) - x0, edge(dst.y + dst.h) - y0};
}
}  // namespace

SDL_Color toSdlColor(Color c) {
  // Adding 0.5 rounds to the nearest byte, as the cast cuts off: 0.5 gives 127.5 + 0.5 = 128, and
  // 1.0 gives 255.5, cut to 255.
  auto channel = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Painter::Painter(SDL_Renderer* renderer, const SDL_Rect& viewport, BakedCopyCache* bakes)
    : renderer_(renderer), viewport_(viewport), bakes_(bakes) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Direct drawing needs the renderer's own surface to be where draws land, which is not so while
  // a render target is set.
  if (software_ && SDL_GetRenderTarget(renderer_) == nullptr) {
    SDL_Surface* target = RendererRegistry::softwareTarget(renderer_);
    if (PixelBlend::canDrawOnto(target)) target_ = target;
  }
  SDL_RenderSetViewport(renderer_, &viewport_);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

Painter::~Painter() { SDL_RenderSetClipRect(renderer_, nullptr); }

void Painter::setClip(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(renderer_, clip);
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

void Painter::flushSdl() {
  if (sdlPending_) {
    SDL_RenderFlush(renderer_);
    sdlPending_ = false;
  }
}

bool Painter::directClip(SDL_Rect& clip) {
  if (!record_) flushSdl();
  ++drawCalls_;
  ++directDraws_;
  // The clip is relative to the viewport, and nothing lands outside the viewport.
  clip = clipped_ ? clip_ : SDL_Rect{0, 0, viewport_.w, viewport_.h};
  clip.x += viewport_.x;
  clip.y += viewport_.y;
  return SDL_IntersectRect(&clip, &viewport_, &clip);
}

bool Painter::drawDirect(const SDL_Surface* pixels, const SDL_Rect& from, const SDL_Rect& at, Uint8 alpha, bool copy) {
  if (!target_ || !PixelBlend::canDraw(pixels)) return false;
  SDL_Rect clip;
  if (!directClip(clip)) return true;
  if (record_) {
    DrawList::Op op;
    op.kind = DrawList::Kind::Blit;
    op.clip = clip;
    op.picture = pixels;
    op.from = from;
    op.x = viewport_.x + at.x;
    op.y = viewport_.y + at.y;
    op.alpha = alpha;
    op.copy = copy;
    op.content = content_;
    record_->add(op);
    return true;
  }
  PixelBlend::draw(target_, clip, pixels, from, viewport_.x + at.x, viewport_.y + at.y, alpha, copy);
  return true;
}

bool Painter::drawTurned(const SurfaceTexture& source, const SDL_Rect& from, const SDL_FRect& dst, double angle,
                         const SDL_FPoint* center, SDL_RendererFlip flip, SDL_Color tint) {
  if (!target_) return false;
  // Pixels kept in memory (a label's text) are drawn without making a texture of them.
  SDL_Surface* pixels = source.surface();
  SDL_Texture* texture = pixels && !source.holdsTexture() ? nullptr : source.texture(renderer_);
  if (!pixels && texture) pixels = source.readable(renderer_);
  if (!PixelBlend::canDraw(pixels)) return false;
  // Sampled as SDL would scale the texture, or one it would make now.
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  if (texture) {
    SDL_GetTextureScaleMode(texture, &mode);
  } else if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
             !hint || SDL_strcasecmp(hint, "nearest") == 0 || SDL_strcmp(hint, "0") == 0) {
    mode = SDL_ScaleModeNearest;
  }
  SDL_Rect clip;
  if (directClip(clip)) {
    const SDL_FRect at{dst.x + static_cast<float>(viewport_.x), dst.y + static_cast<float>(viewport_.y), dst.w, dst.h};
    const SDL_FPoint about = center ? *center : SDL_FPoint{dst.w * 0.5f, dst.h * 0.5f};
    if (record_) {
      DrawList::Op op;
      op.kind = DrawList::Kind::Transformed;
      op.clip = clip;
      op.picture = pixels;
      op.from = from;
      op.dst = at;
      op.angle = angle;
      op.center = about;
      op.flip = flip;
      op.color = tint;
      op.smooth = mode != SDL_ScaleModeNearest;
      op.content = source.id();
      record_->add(op);
    } else {
      PixelBlend::drawTransformed(target_, clip, pixels, from, at, angle, about, flip, tint, mode != SDL_ScaleModeNearest);
    }
  }
  return true;
}

void Painter::recordFill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
  DrawList::Op op;
  op.kind = DrawList::Kind::SdlFill;
  op.clip = clip_;
  op.clipped = clipped_;
  op.dst = rect;
  op.color = color;
  op.blend = blend;
  record_->add(op);
  ++drawCalls_;
}

void Painter::fill(Color color) {
  SDL_FRect all{0, 0, static_cast<float>(viewport_.w), static_cast<float>(viewport_.h)};
  SDL_Color c = toSdlColor(color);
  if (record_) return recordFill(all, c, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &all);
  sdlPending_ = true;
  ++drawCalls_;
}

void Painter::fillRect(const SDL_FRect& rect, Color color) {
  SDL_Color c = toSdlColor(color);
  if (c.a == 0) return;
  if (record_) return recordFill(rect, c, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer_, &rect);
  sdlPending_ = true;
  ++drawCalls_;
}

void Painter::texture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color, double angle,
                      const SDL_FPoint* center, SDL_RendererFlip flip, bool opaque) {
  content_ = reinterpret_cast<std::uintptr_t>(texture);
  copyTexture(texture, src, dst, color, angle, center, flip, opaque);
}

void Painter::copyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color, double angle,
                          const SDL_FPoint* center, SDL_RendererFlip flip, bool opaque) {
  if (!texture) return;
  if (farBeyond(dst, viewport_)) return warnFarBeyond(dst);
  SDL_Color c = toSdlColor(color);
  if (c.a == 0) return;
  const SDL_BlendMode blend = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (record_) {
    DrawList::Op op;
    op.kind = DrawList::Kind::SdlCopy;
    op.clip = clip_;
    op.clipped = clipped_;
    op.texture = texture;
    if (src) op.from = *src;
    op.dst = dst;
    op.useAt = software_ && angle == 0.0;
    if (op.useAt) op.at = snapped(dst);
    op.angle = angle;
    op.hasCenter = center != nullptr;
    if (center) op.center = *center;
    op.flip = flip;
    op.color = c;
    op.blend = blend;
    op.content = content_;
    record_->add(op);
    ++drawCalls_;
    return;
  }
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, blend);
  if (software_ && angle == 0.0) {
    // SDL's software copy cuts the position and the size to whole pixels each on its own, which
    // opens a gap of a pixel between pieces that meet.
    const SDL_Rect at = snapped(dst);
    SDL_RenderCopyEx(renderer_, texture, src, &at, 0.0, nullptr, flip);
  } else if (angle == 0.0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, texture, src, &dst);
  else
    SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, center, flip);
  sdlPending_ = true;
  ++drawCalls_;
}

void Painter::drawCopy(const SurfaceTexture& copy, const SDL_Rect& at, bool opaque) {
  SDL_Texture* baked = copy.texture(renderer_);
  if (record_) {
    DrawList::Op op;
    op.kind = DrawList::Kind::SdlCopy;
    op.clip = clip_;
    op.clipped = clipped_;
    op.texture = baked;
    op.useAt = true;
    op.at = at;
    op.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.content = copy.id();
    record_->add(op);
    ++drawCalls_;
    return;
  }
  SDL_SetTextureColorMod(baked, 255, 255, 255);
  SDL_SetTextureAlphaMod(baked, 255);
  SDL_SetTextureBlendMode(baked, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, baked, nullptr, &at);
  sdlPending_ = true;
  ++drawCalls_;
}

void Painter::texture(const SurfaceTexture& source, const SDL_Rect* src, const SDL_FRect& dst, Color color,
                      double angle, const SDL_FPoint* center, SDL_RendererFlip flip) {
  if (!source.hasPixels()) return;
  if (farBeyond(dst, viewport_)) return warnFarBeyond(dst);
  const SDL_Color c = toSdlColor(color);
  const SDL_Rect at = snapped(dst);
  // Told first: the pixels may be made again at their own size for this draw.
  if (src) source.drawnInPart();
  else source.drawnWhole(at.w, at.h);
  const SDL_Rect part = src ? *src : SDL_Rect{0, 0, source.width(), source.height()};
  const bool placed = angle == 0.0 && at.w > 0 && at.h > 0;
  content_ = source.id();
  if (software_ && angle == 0.0) {
    if (c.a == 0) return;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
    const bool ownSize = at.w == part.w && at.h == part.h;
    if (placed && bakes_ && (tinted || c.a != 255 || flip != SDL_FLIP_NONE || !ownSize)) {
      const bool opaque = source.opaque() && c.a == 255;
      // Straight into the target's pixels the copy needs no texture: its pixels come from a pool.
      if (target_) {
        if (const SDL_Surface* copy = bakes_->findPixels(renderer_, source, src, at.w, at.h, c, flip)) {
          // The copy's pixels follow from what it was made of (its buffer may hold another later).
          content_ = source.id() * 0x9e3779b97f4a7c15ull ^
                     (std::uint64_t(std::uint32_t(part.x)) << 48 ^ std::uint64_t(std::uint32_t(part.y)) << 32 ^
                      std::uint64_t(std::uint32_t(part.w)) << 16 ^ std::uint32_t(part.h)) ^
                     (std::uint64_t(c.r) << 56 | std::uint64_t(c.g) << 40 | std::uint64_t(c.b) << 24 |
                      std::uint64_t(c.a) << 8 | std::uint64_t(flip) << 1 | 1);
          if (drawDirect(copy, SDL_Rect{0, 0, at.w, at.h}, at, 255, opaque)) return;
          content_ = source.id();
        }
      } else if (const SurfaceTexture* copy = bakes_->find(renderer_, source, src, at.w, at.h, c, flip)) {
        drawCopy(*copy, at, opaque);
        return;
      }
    }
    // At its own size and colour, only faded: straight into the target's pixels. Pixels kept in
    // memory (text) need no texture at all.
    if (placed && target_ && ownSize && !tinted && flip == SDL_FLIP_NONE) {
      SDL_Surface* pixels = source.surface();
      if (!pixels && source.texture(renderer_)) pixels = source.readable(renderer_);
      if (pixels && drawDirect(pixels, part, at, c.a, source.opaque())) return;
    }
  }
  // A hardware renderer scales as it draws, but a picture shown whole at well below its own size (a
  // full-screen background in a smaller window) still gets a copy of the drawn size, so that the
  // full-size texture is not kept for it (see BakedCopyCache).
  if (!software_ && bakes_ && placed && BakedCopyCache::mayStandIn(source, part, at.w, at.h, c, flip)) {
    // Baked from the pixels before the full-size texture is ever made, when they are at hand.
    if (const SurfaceTexture* copy = bakes_->find(renderer_, source, src, at.w, at.h, c, flip, !source.holdsTexture())) {
      drawCopy(*copy, at, source.opaque());
      return;
    }
  }
  // Turned, or scaled, tinted or mirrored without a baked copy: straight into the target's pixels,
  // where SDL would make a surface or two for every draw.
  if (software_ && (c.a == 0 || drawTurned(source, part, dst, angle, center, flip, c))) return;
  copyTexture(source.texture(renderer_), src, dst, color, angle, center, flip, source.opaque());
}

void Painter::transient(const SurfaceTexture& source, const SDL_FRect& dst, Color color) {
  if (!source.hasPixels()) return;
  if (farBeyond(dst, viewport_)) return warnFarBeyond(dst);
  source.drawnWhole(static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h)));
  const SDL_Color c = toSdlColor(color);
  if (software_ &&
      (c.a == 0 || drawTurned(source, SDL_Rect{0, 0, source.width(), source.height()}, dst, 0.0, nullptr, SDL_FLIP_NONE, c)))
    return;
  content_ = source.id();
  copyTexture(source.texture(renderer_), nullptr, dst, color, 0.0, nullptr, SDL_FLIP_NONE, false);
}

void Painter::triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices) {
  if (vertices.size() < 3) return;
  if (record_) {
    DrawList::Op op;
    op.kind = DrawList::Kind::SdlGeometry;
    op.clip = clip_;
    op.clipped = clipped_;
    op.texture = texture;
    op.content = reinterpret_cast<std::uintptr_t>(texture);
    record_->add(op, vertices);
    ++drawCalls_;
    return;
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  if (!texture) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  sdlPending_ = true;
  ++drawCalls_;
}


void Painter::replay(const DrawList& list, std::span<const SDL_Rect> rects) {
  using Kind = DrawList::Kind;
  const SDL_Rect whole{0, 0, viewport_.w, viewport_.h};
  for (const DrawList::Op& op : list.ops()) {
    if (op.bounds.w <= 0 || op.bounds.h <= 0) continue;
    for (const SDL_Rect& rect : rects) {
      SDL_Rect in;
      if (!SDL_IntersectRect(&op.bounds, &rect, &in)) continue;
      if (op.kind == Kind::Blit || op.kind == Kind::Transformed) {
        SDL_Rect clip;
        if (!SDL_IntersectRect(&op.clip, &rect, &clip)) continue;
        flushSdl();
        if (op.kind == Kind::Blit)
          PixelBlend::draw(target_, clip, op.picture, op.from, op.x, op.y, op.alpha, op.copy);
        else
          PixelBlend::drawTransformed(target_, clip, op.picture, op.from, op.dst, op.angle, op.center, op.flip,
                                      op.color, op.smooth);
        continue;
      }
      // SDL's clip is relative to the viewport; an empty one would lift it.
      SDL_Rect clip{rect.x - viewport_.x, rect.y - viewport_.y, rect.w, rect.h};
      const SDL_Rect& own = op.clipped ? op.clip : whole;
      if (!SDL_IntersectRect(&clip, &own, &clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
      sdlPending_ = true;
      switch (op.kind) {
        case Kind::SdlFill:
          SDL_SetRenderDrawBlendMode(renderer_, op.blend);
          SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
          SDL_RenderFillRectF(renderer_, &op.dst);
          break;
        case Kind::SdlCopy: {
          SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
          SDL_SetTextureAlphaMod(op.texture, op.color.a);
          SDL_SetTextureBlendMode(op.texture, op.blend);
          const SDL_Rect* src = op.from.w > 0 ? &op.from : nullptr;
          if (op.useAt)
            SDL_RenderCopyEx(renderer_, op.texture, src, &op.at, 0.0, nullptr, op.flip);
          else if (op.angle == 0.0 && op.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, op.texture, src, &op.dst);
          else
            SDL_RenderCopyExF(renderer_, op.texture, src, &op.dst, op.angle, op.hasCenter ? &op.center : nullptr,
                              op.flip);
          break;
        }
        case Kind::SdlGeometry: {
          if (op.texture) {
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(op.texture, 255);
          } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          }
          const auto vertices = list.vertices(op);
          SDL_RenderGeometry(renderer_, op.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
          break;
        }
        default:
          break;
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  flushSdl();
}

}  // namespace engine
