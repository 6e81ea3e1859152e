#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/SurfaceTexture.h"

namespace engine {

// Colour in SDL's bytes, clamped.
SDL_Color toSdlColor(Color c);

// The drawing calls of one frame on one renderer, in pixels of the viewport (origin top left).
// Counts what it draws so the benchmark and tests can see the cost of a frame.
class BakedCopyCache;
class DrawList;

class Painter {
 public:
  // Sets the renderer's viewport; draws are relative to it from here on. With bakes, pictures
  // drawn scaled or tinted on the software renderer come from baked copies where they can.
  Painter(SDL_Renderer* renderer, const SDL_Rect& viewport, BakedCopyCache* bakes = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return viewport_.w; }
  int height() const { return viewport_.h; }

  // Restricts drawing to a rectangle of the viewport; null lifts the restriction.
  void setClip(const SDL_Rect* clip);
  void fill(Color color);
  void fillRect(const SDL_FRect& rect, Color color);
  // A texture (or part of it) tinted by color; angle in degrees clockwise about center (null:
  // the middle of dst).
  // An opaque texture drawn at full alpha is copied without blending.
  void texture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color,
               double angle = 0.0, const SDL_FPoint* center = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE,
               bool opaque = false);
  // The same for pictures kept in memory, which the software renderer may draw from a baked copy,
  // and which are drawn straight into its pixels when shown at their own size (see PixelBlend).
  void texture(const SurfaceTexture& source, const SDL_Rect* src, const SDL_FRect& dst, Color color,
               double angle = 0.0, const SDL_FPoint* center = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE);
  // A picture whose size and tint change every frame (a particle): never baked, and on the
  // software renderer drawn straight into its pixels.
  void transient(const SurfaceTexture& source, const SDL_FRect& dst, Color color);
  bool software() const { return software_; }
  // Triangles with their own texture coordinates; the vertices' colours are the tint.
  void triangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices);

  // Pictures are drawn straight into the software renderer's pixels.
  bool direct() const { return target_ != nullptr; }
  SDL_Surface* target() const { return target_; }
  // From here on (until record(nullptr)) what would be drawn is written into list instead (see
  // DrawList); only where drawing is direct.
  void record(DrawList* list) { record_ = target_ ? list : nullptr; }
  // Draws what list holds, only inside rects (target pixels, disjoint).
  void replay(const DrawList& list, std::span<const SDL_Rect> rects);

  int drawCalls() const { return drawCalls_; }
  // How many of them went straight into the target's pixels.
  int directDraws() const { return directDraws_; }

 private:
  // Draws part from of pixels with its top left at `at` (viewport pixels) straight into the
  // target; false when that cannot be done here.
  bool drawDirect(const SDL_Surface* pixels, const SDL_Rect& from, const SDL_Rect& at, Uint8 alpha, bool copy);
  // Flushes SDL's queue and counts a draw into the target's pixels; gives the clip in target
  // pixels, false when nothing of the viewport is left to draw into.
  bool directClip(SDL_Rect& clip);
  // Draws part from of source turned by angle about center into dst straight into the target;
  // false when that cannot be done here.
  bool drawTurned(const SurfaceTexture& source, const SDL_Rect& from, const SDL_FRect& dst, double angle,
                  const SDL_FPoint* center, SDL_RendererFlip flip, SDL_Color tint);
  // Draws a baked copy, made at the drawn size, through the renderer at `at`.
  void drawCopy(const SurfaceTexture& copy, const SDL_Rect& at, bool opaque);
  // The texture draw itself, its content named by content_.
  void copyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color color, double angle,
                   const SDL_FPoint* center, SDL_RendererFlip flip, bool opaque);
  // Writes a filled rectangle into the list.
  void recordFill(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
  // Flushes SDL's queue before drawing into its pixels.
  void flushSdl();

  SDL_Renderer* renderer_;
  SDL_Rect viewport_;
  BakedCopyCache* bakes_;
  bool software_ = false;
  // The software renderer's pixels when pictures may be drawn into them directly.
  SDL_Surface* target_ = nullptr;
  // SDL may hold draws back in a queue: flushed before drawing into its pixels.
  bool sdlPending_ = false;
  bool clipped_ = false;
  SDL_Rect clip_{};
  int drawCalls_ = 0;
  int directDraws_ = 0;
  DrawList* record_ = nullptr;
  // What the next recorded entry's pixels are made of.
  std::uint64_t content_ = 0;
};

}  // namespace engine
