#pragma once
#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {

// A picture from the asset archive: straight-alpha pixels plus how to place them.
// Textures are made from the pixels on first use by a renderer and kept.
//
// A sprite of the archive knows its size from the archive's manifest and decodes its pixels only
// when they are first needed (a draw, pixels()), or ahead of time on a worker through prepare(),
// whichever comes first; the other waits for it. Decoding failures are thrown from there.
// Whatever is about to draw a sprite calls warm(), which starts that decode on the archive's
// workers, so that the first draw rarely has to wait; a sprite only asked for decodes nothing.
class Sprite {
 public:
  Sprite(std::string name, SDL_Surface* pixels, float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});
  // Makes the pixels (an owned surface) when first needed; throws when it cannot.
  using Loader = std::function<SDL_Surface*()>;
  Sprite(std::string name, int width, int height, Loader load, float pixelsPerUnit = 100.0f,
         Vec2 pivot = {0.5f, 0.5f});
  ~Sprite();
  // A plain rectangle of one colour (tests, stand-ins for missing art).
  static std::shared_ptr<const Sprite> solid(std::string name, int width, int height, Color color,
                                             float pixelsPerUnit = 100.0f);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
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

  // The pixels, decoded first when they are not yet (or again, when they were let go once the
  // texture had them).
  SDL_Surface* pixels() const { return source().pixels(); }
  // The texture for this renderer, made on first use; null when the renderer cannot make one.
  SDL_Texture* texture(SDL_Renderer* renderer) const { return source().texture(renderer); }
  // On the drawing thread: pixels decoded again (decodeAgain) replace the old ones here.
  const SurfaceTexture& source() const {
    if (!ready_.load(std::memory_order_acquire)) prepare();
    else if (replaced_.load(std::memory_order_acquire)) swapInReplacement();
    return pixels_;
  }
  // Decodes the pixels now, on this thread, unless that has been done; waits when another thread
  // is doing it. Safe from any thread.
  void prepare() const;
  // The pixels are there (no decode would run on the next draw).
  bool prepared() const { return ready_.load(std::memory_order_acquire); }
  // Decodes the pixels again on this thread (the loader now picks a copy of another size); the
  // old ones are drawn until the drawing thread's next use swaps the new ones in. Throws as the
  // loader does. Safe from any thread.
  void decodeAgain() const;
  // The width of the pixels decoded (a smaller copy's, when the archive gave one), 0 before.
  int decodedWidth() const { return decodedWidth_.load(std::memory_order_acquire); }
  // About to be drawn: starts decoding the pixels ahead, off this thread, when they are not there
  // yet; only the first call does anything. Cheap: call it whenever a drawing component starts or
  // gets this sprite. A sprite without a warmer (not from the archive) has nothing to start.
  // With first, that decode goes ahead of those still waiting (the next frame draws it).
  void warm(bool first = false) const {
    if (warmer_ && !prepared() && !warmed_.exchange(true, std::memory_order_acq_rel)) warmer_(*this, first);
  }
  // How warm() starts the decode (the archive installs one that posts prepare() to its workers).
  using Warmer = std::function<void(const Sprite&, bool first)>;
  void setWarmer(Warmer warmer) { warmer_ = std::move(warmer); }
  // On the drawing thread, between frames: keeps the pixels at the largest size they are drawn at
  // when that is due (SurfaceTexture::fitToDrawnSize). True when it did.
  bool fitToDrawnSize() const {
    return prepared() && !replaced_.load(std::memory_order_acquire) && pixels_.fitToDrawnSize();
  }
  // Every picture the archive draws has no transparent pixel at all: drawn without blending.
  bool opaque() const { return opaque_; }

 private:
  std::string name_;
  mutable SurfaceTexture pixels_;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_;
  Vec2 pivot_;
  Border border_;
  Loader load_;
  Warmer warmer_;
  mutable std::atomic<bool> warmed_{false};
  mutable std::mutex loadMutex_;
  mutable std::atomic<bool> ready_{false};
  mutable bool opaque_ = false;
  mutable std::atomic<int> decodedWidth_{0};
  // Pixels decoded again, waiting for the drawing thread (guarded by loadMutex_).
  mutable SDL_Surface* replacement_ = nullptr;
  mutable bool replacementOpaque_ = false;
  mutable std::atomic<bool> replaced_{false};
  void swapInReplacement() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
