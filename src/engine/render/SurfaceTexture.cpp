/*
 * Keeps one picture as a surface, a texture or both, and moves between these states to save
 * memory. texture() uploads and, when release_ is set, frees the surface; pixels() and readable()
 * get readable pixels back from remake_ or from a streaming texture. fitToDrawnSize() swaps in a
 * smaller copy and unfit() undoes it, each giving a new id_. A texture is destroyed only while the
 * RendererRegistry still knows its renderer as alive.
 */
#include "engine/render/SurfaceTexture.h"

#include <atomic>
#include <utility>

#include "engine/render/BakedCopyCache.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RendererRegistry.h"

namespace engine {
namespace {
bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

std::uint64_t SurfaceTexture::nextId() {
  // Pictures are decoded on loading threads too.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

SurfaceTexture::SurfaceTexture(SDL_Surface* owned)
    : surface_(owned), width_(owned ? owned->w : 0), height_(owned ? owned->h : 0) {}

SurfaceTexture::~SurfaceTexture() { reset(); }

// The source is left empty with a fresh id, so the two objects never answer to the same one and
// nothing is freed twice.
SurfaceTexture::SurfaceTexture(SurfaceTexture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      id_(std::exchange(other.id_, nextId())),
      texture_(std::exchange(other.texture_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      ownerGeneration_(other.ownerGeneration_),
      streaming_(other.streaming_),
      view_(std::exchange(other.view_, nullptr)),
      opaque_(other.opaque_),
      release_(std::exchange(other.release_, false)),
      remake_(std::exchange(other.remake_, {})),
      drawnWidth_(std::exchange(other.drawnWidth_, 0)),
      drawnHeight_(std::exchange(other.drawnHeight_, 0)),
      drawnInPart_(std::exchange(other.drawnInPart_, false)),
      drawnBefore_(std::exchange(other.drawnBefore_, false)),
      fitted_(std::exchange(other.fitted_, false)) {}

SurfaceTexture& SurfaceTexture::operator=(SurfaceTexture&& other) noexcept {
  if (this != &other) {
    reset();
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    id_ = std::exchange(other.id_, nextId());
    texture_ = std::exchange(other.texture_, nullptr);
    owner_ = std::exchange(other.owner_, nullptr);
    ownerGeneration_ = other.ownerGeneration_;
    streaming_ = other.streaming_;
    view_ = std::exchange(other.view_, nullptr);
    opaque_ = other.opaque_;
    release_ = std::exchange(other.release_, false);
    remake_ = std::exchange(other.remake_, {});
    drawnWidth_ = std::exchange(other.drawnWidth_, 0);
    drawnHeight_ = std::exchange(other.drawnHeight_, 0);
    drawnInPart_ = std::exchange(other.drawnInPart_, false);
    drawnBefore_ = std::exchange(other.drawnBefore_, false);
    fitted_ = std::exchange(other.fitted_, false);
  }
  return *this;
}

void SurfaceTexture::reset(SDL_Surface* owned) {
  dropTexture();
  if (surface_ && surface_ != owned) SDL_FreeSurface(surface_);
  // Passing the surface already held keeps its id, flags and remake function and only drops the
  // texture; null or another surface starts afresh.
  if (surface_ != owned || !owned) {
    id_ = nextId();
    opaque_ = false;
    release_ = false;
    remake_ = {};
    forgetDraws();
  }
  surface_ = owned;
  width_ = owned ? owned->w : 0;
  height_ = owned ? owned->h : 0;
}

void SurfaceTexture::pixelsChanged() {
  id_ = nextId();
  if (!texture_) return;
  // A texture of the pixels' own format and size takes them as they are; any other is made again.
  Uint32 format = 0;
  int w = 0, h = 0;
  // The renderer is checked before the texture is touched, because a dead one has taken its
  // textures with it. When a test or the update fails, texture() makes a new one at the next use.
  if (!surface_ || !RendererRegistry::alive(owner_, ownerGeneration_) ||
      SDL_QueryTexture(texture_, &format, nullptr, &w, &h) != 0 || format != surface_->format->format || w != surface_->w ||
      h != surface_->h || SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch) != 0)
    dropTexture();
}

void SurfaceTexture::releaseAfterUpload(std::function<SDL_Surface*()> remake) {
  release_ = true;
  remake_ = std::move(remake);
}

bool SurfaceTexture::letGo() const {
  // Without a remake function the pixels would be lost for good. The size and id stay, so width()
  // and height() still answer.
  if (!remake_) return false;
  dropTexture();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return true;
}

void SurfaceTexture::freeView() const {
  if (view_) SDL_FreeSurface(view_);
  view_ = nullptr;
}

void SurfaceTexture::dropTexture() const {
  // The view points into the texture's pixels, so it goes first.
  freeView();
  // A forgotten renderer already freed its textures along with itself.
  if (texture_ && RendererRegistry::alive(owner_, ownerGeneration_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  streaming_ = false;
}

void SurfaceTexture::forgetDraws() const {
  drawnWidth_ = drawnHeight_ = 0;
  drawnInPart_ = drawnBefore_ = fitted_ = false;
}

bool SurfaceTexture::fitToDrawnSize() const {
  const bool drawn = drawnWidth_ > 0 && drawnHeight_ > 0;
  // Recorded on every call, so the first call after a draw returns false and the next may fit.
  const bool drawnBefore = std::exchange(drawnBefore_, drawn);
  if (!drawn || !drawnBefore || drawnInPart_ || fitted_ || !remake_ || !surface_) return false;
  // A 200 x 100 picture drawn at 150 x 80 passes, the limits being 180 and 90; drawn at 190 x 80
  // it stays whole, since both sides must be small enough.
  if (drawnWidth_ > width_ * kFitShare || drawnHeight_ > height_ * kFitShare) return false;
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, drawnWidth_, drawnHeight_, 32, kPicturePixelFormat);
  if (!copy) return false;
  if (!BakedCopyCache::bakeInto(copy, surface_, SDL_Rect{0, 0, width_, height_}, drawnWidth_, drawnHeight_,
                                SDL_Color{255, 255, 255, 255}, SDL_FLIP_NONE)) {
    SDL_FreeSurface(copy);
    return false;
  }
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(surface_, &mode);
  SDL_SetSurfaceBlendMode(copy, mode);
  // Nothing old is dropped until the copy is complete, so a failure above leaves the picture as it
  // was.
  dropTexture();
  SDL_FreeSurface(surface_);
  surface_ = copy;
  width_ = copy->w;
  height_ = copy->h;
  id_ = nextId();
  fitted_ = true;
  return true;
}

void SurfaceTexture::unfit() const {
  SDL_Surface* whole = nullptr;
  try {
    whole = remake_ ? remake_() : nullptr;
  } catch (...) {
    // It decoded before; should it not now, the copy stays and the draw is only softer.
  }
  // fitted_ stays true here, so the next draw that needs more tries again.
  if (!whole) return;
  dropTexture();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = whole;
  width_ = whole->w;
  height_ = whole->h;
  id_ = nextId();
  fitted_ = false;
  // Watched for a whole period again before it may be fitted to its new largest size.
  drawnBefore_ = false;
}

SDL_Surface* SurfaceTexture::pixels() const {
  // An exception from remake_ passes to the caller with surface_ still null, so a later call tries
  // again.
  if (!surface_ && remake_) {
    surface_ = remake_();
    fitted_ = false;
    // Made again, the pixels may come from a copy of another size than before (the window grew).
    if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
      dropTexture();
      width_ = surface_->w;
      height_ = surface_->h;
    }
  }
  return surface_;
}

SDL_Texture* SurfaceTexture::texture(SDL_Renderer* renderer) const {
  if (!renderer) return nullptr;
  const std::uint64_t generation = RendererRegistry::generation(renderer);
  // The generation tells this renderer from an earlier one that had the same address.
  if (texture_ && owner_ == renderer && ownerGeneration_ == generation) return texture_;
  if (!pixels()) return nullptr;
  dropTexture();
  // Only a picture whose surface will be freed needs the streaming kind, which readable() can read
  // later. When it cannot be made or filled, the ordinary upload below is used.
  if (release_ && softwareRenderer(renderer)) {
    texture_ = SDL_CreateTexture(renderer, surface_->format->format, SDL_TEXTUREACCESS_STREAMING, surface_->w, surface_->h);
    if (texture_ && SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch) != 0) {
      SDL_DestroyTexture(texture_);
      texture_ = nullptr;
    }
    streaming_ = texture_ != nullptr;
  }
  if (!texture_) texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  owner_ = renderer;
  ownerGeneration_ = generation;
  // The surface is freed only once a texture exists, so a failed upload loses nothing.
  if (texture_ && release_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return texture_;
}

SDL_Surface* SurfaceTexture::readable(SDL_Renderer* renderer) const {
  if (surface_) return surface_;
  if (streaming_ && texture_ && owner_ == renderer && ownerGeneration_ == RendererRegistry::generation(renderer)) {
    if (view_) return view_;
    void* data = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture_, &format, nullptr, &w, &h);
    // The software renderer hands out its own pixels and copies nothing back on unlock.
    if (SDL_LockTexture(texture_, nullptr, &data, &pitch) != 0) return pixels();
    SDL_UnlockTexture(texture_);
    // Kept in view_ for later calls; it borrows the memory, so freeing it leaves the texture's
    // pixels alone.
    view_ = SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, SDL_BITSPERPIXEL(format), pitch, format);
    if (view_) return view_;
  }
  return pixels();
}

}  // namespace engine
