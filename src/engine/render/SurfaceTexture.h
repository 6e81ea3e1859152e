#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

namespace engine {

// Pixels in memory plus the texture one renderer made of them, made on first use and kept until
// the pixels change or another renderer asks. Owns both.
//
// Pixels that can be made again (a picture of the archive) may be let go once their texture
// exists, so that a picture is not kept twice: on the software renderer the texture is itself a
// full copy in memory, and is made streaming so that its pixels can still be read (baking scaled
// copies); elsewhere the pixels are made again on the rare later need.
class SurfaceTexture {
 public:
  explicit SurfaceTexture(SDL_Surface* owned = nullptr);
  ~SurfaceTexture();
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;
  SurfaceTexture(SurfaceTexture&& other) noexcept;
  SurfaceTexture& operator=(SurfaceTexture&& other) noexcept;

  // The pixels in memory; null when there are none or they were let go after the upload (see
  // pixels()).
  SDL_Surface* surface() const { return surface_; }
  // The pixels in memory, made again first when they were let go; null when there are none.
  SDL_Surface* pixels() const;
  // There is something to draw: pixels in memory or a texture made of them.
  bool hasPixels() const { return surface_ || texture_ || remake_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Names these pixels: a new number whenever they are replaced, never reused in a run.
  std::uint64_t id() const { return id_; }
  // The pixels in memory were drawn again in place: a new number, and the texture (if any) takes
  // them over without being made again.
  void pixelsChanged();
  // Replaces the pixels (taking ownership) and drops the texture.
  void reset(SDL_Surface* owned = nullptr);
  // The texture for this renderer; null without pixels or when the renderer cannot make one.
  SDL_Texture* texture(SDL_Renderer* renderer) const;
  // Pixels to read for drawing on this renderer: those in memory, or those of the software
  // renderer's own texture (valid until this object changes or is asked again), or made again.
  SDL_Surface* readable(SDL_Renderer* renderer) const;
  // No pixel is transparent: a copy at full alpha may skip blending.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // Lets the pixels go once a texture holds them. remake, when given, makes them again (an owned
  // surface of the same size) when they are needed later.
  void releaseAfterUpload(std::function<SDL_Surface*()> remake = {});
  // Lets both the pixels and the texture go when they can be made again (see releaseAfterUpload),
  // for a picture that is drawn only from a copy for now; false (nothing let go) otherwise.
  bool letGo() const;
  // A texture is kept (for some renderer).
  bool holdsTexture() const { return texture_ != nullptr; }

  // Pictures kept at the size they are drawn at. Every draw tells its size: drawnWhole for the
  // whole picture at w x h pixels, drawnInPart for a part of it (nine slices, a wrapped scroll,
  // triangles), whose coordinates are in the pixels as made. Pixels that can be made again and
  // are only ever drawn whole, at most kFitShare of their width and height, may then be replaced
  // by fitToDrawnSize() with a copy resampled to the largest size drawn (the filter the baked
  // copies use, so that the picture looks the same at that size). A draw larger than the copy, or
  // of a part, makes the pixels again first, on this thread, so it draws what it drew before.
  void drawnWhole(int w, int h) const {
    if (w > drawnWidth_) drawnWidth_ = w;
    if (h > drawnHeight_) drawnHeight_ = h;
    if (fitted_ && (w > width_ || h > height_)) unfit();
  }
  void drawnInPart() const {
    drawnInPart_ = true;
    if (fitted_) unfit();
  }
  // Replaces the pixels with the copy at the largest size drawn when that is due (see above):
  // only once the pixels have been drawn in two calls running, that is for the whole period
  // between them. True when it did.
  bool fitToDrawnSize() const;
  // The pixels are a copy resampled to the size drawn.
  bool fitted() const { return fitted_; }
  static constexpr float kFitShare = 0.9f;

 private:
  void dropTexture() const;
  void freeView() const;

  static std::uint64_t nextId();

  mutable SDL_Surface* surface_ = nullptr;
  mutable int width_ = 0, height_ = 0;
  mutable std::uint64_t id_ = nextId();
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Renderer* owner_ = nullptr;
  mutable std::uint64_t ownerGeneration_ = 0;
  // The texture is the software renderer's streaming one, whose pixels can be read in place.
  mutable bool streaming_ = false;
  // A surface over the streaming texture's pixels (not owning them).
  mutable SDL_Surface* view_ = nullptr;
  bool opaque_ = false;
  bool release_ = false;
  std::function<SDL_Surface*()> remake_;
  // What the draws asked of these pixels (see drawnWhole).
  mutable int drawnWidth_ = 0, drawnHeight_ = 0;
  mutable bool drawnInPart_ = false;
  // Seen drawn by the last fitToDrawnSize().
  mutable bool drawnBefore_ = false;
  mutable bool fitted_ = false;
  // Makes the pixels again at their own size.
  void unfit() const;
  void forgetDraws() const;
};

}  // namespace engine
