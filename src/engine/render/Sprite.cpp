/*
 * Turns a loader or a ready surface into drawable pixels, so that a worker may decode while the
 * drawing thread uses the result. prepare() fills pixels_ the first time and publishes it through
 * ready_. decodeAgain() only parks a new decode in replacement_, and source() later moves it into
 * pixels_ through swapInReplacement(). loadMutex_ guards the first decode and the parked surface;
 * ready_ and replaced_ let an ordinary draw pass without locking.
 */
#include "engine/render/Sprite.h"
#include "engine/render/PixelFormat.h"

#include <utility>

namespace engine {
namespace {

// True when every pixel of a 32-bit surface with an alpha channel is fully opaque.
bool everyPixelOpaque(SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4) return false;
  // Without an alpha mask the format cannot hold a transparent pixel, so nothing needs scanning.
  if (s->format->Amask == 0) return true;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

}  // namespace

Sprite::Sprite(std::string name, SDL_Surface* pixels, float pixelsPerUnit, Vec2 pivot)
    : name_(std::move(name)),
      pixels_(pixels),
      width_(pixels ? pixels->w : 0),
      height_(pixels ? pixels->h : 0),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot),
      ready_(true),
      decodedWidth_(pixels ? pixels->w : 0) {
  opaque_ = everyPixelOpaque(pixels);
  pixels_.setOpaque(opaque_);
}

Sprite::~Sprite() {
  // Only a decode that was parked and never swapped in is still owned here.
  if (replacement_) SDL_FreeSurface(replacement_);
}

Sprite::Sprite(std::string name, int width, int height, Loader load, float pixelsPerUnit, Vec2 pivot)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      pivot_(pivot),
      load_(std::move(load)) {}

void Sprite::prepare() const {
  if (ready_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(loadMutex_);
  // Another thread may have finished the decode while this one waited for the lock. When load_
  // throws, ready_ stays false and the next caller tries again.
  if (ready_.load(std::memory_order_relaxed)) return;
  SDL_Surface* surface = load_ ? load_() : nullptr;
  opaque_ = everyPixelOpaque(surface);
  pixels_.reset(surface);
  // reset() clears the opaque flag and the remake function, so both are set after it.
  pixels_.setOpaque(opaque_);
  // A picture of the archive is not kept twice: the texture holds it, the archive can decode it again.
  pixels_.releaseAfterUpload(load_);
  decodedWidth_.store(surface ? surface->w : 0, std::memory_order_release);
  ready_.store(true, std::memory_order_release);
}

void Sprite::decodeAgain() const {
  if (!load_) return;
  // Decoded before taking the lock, so that swapInReplacement() does not wait for a whole decode.
  SDL_Surface* surface = load_();
  const bool opaque = everyPixelOpaque(surface);
  std::lock_guard lock(loadMutex_);
  if (replacement_) SDL_FreeSurface(replacement_);
  replacement_ = surface;
  replacementOpaque_ = opaque;
  replaced_.store(true, std::memory_order_release);
}

void Sprite::swapInReplacement() const {
  SDL_Surface* surface = nullptr;
  bool opaque = false;
  {
    std::lock_guard lock(loadMutex_);
    surface = std::exchange(replacement_, nullptr);
    opaque = replacementOpaque_;
    replaced_.store(false, std::memory_order_release);
  }
  // A loader that gave null leaves the old pixels in use.
  if (!surface) return;
  opaque_ = opaque;
  pixels_.reset(surface);
  pixels_.setOpaque(opaque);
  pixels_.releaseAfterUpload(load_);
  decodedWidth_.store(surface->w, std::memory_order_release);
}

std::shared_ptr<const Sprite> Sprite::solid(std::string name, int width, int height, Color color,
                                           float pixelsPerUnit) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPicturePixelFormat);
  if (s) {
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
    auto channel = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, channel(color.r), channel(color.g), channel(color.b),
                                         channel(color.a)));
  }
  return std::make_shared<const Sprite>(std::move(name), s, pixelsPerUnit);
}

}  // namespace engine
