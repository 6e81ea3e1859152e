#pragma once
#include <SDL2/SDL.h>

namespace engine {

// Draws pictures in memory straight into the pixels of a software renderer's target, for the
// common case of a picture at its own size (a baked copy, a label, a sprite at native size): a
// plain copy for opaque ones, otherwise straight-alpha blending four pixels at a time, skipping
// runs of fully transparent pixels. SDL's own loop for this costs several nanoseconds a pixel;
// this one well under one.
//
// The results are those of SDL's blending to within one step per channel: colour
// c = (s * a + d * (255 - a)) / 255, rounded, and on a target with an alpha channel
// alpha = a + d * (255 - a) / 255.
class PixelBlend {
 public:
  // The target can take these draws: 32 bits a pixel with red, green and blue where pictures keep
  // them (kPicturePixelFormat), with or without alpha, and no lock needed.
  static bool canDrawOnto(const SDL_Surface* target);
  // The picture can be drawn: pixels of kPicturePixelFormat.
  static bool canDraw(const SDL_Surface* picture);

  // Draws the part `from` of picture with its top left at (x, y) of target, only inside clip
  // (target pixels). alpha fades the whole picture; copy writes the pixels as they are (an opaque
  // picture at full alpha).
  static void draw(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture, const SDL_Rect& from, int x,
                   int y, Uint8 alpha, bool copy);

  // Draws the part `from` of picture into the rectangle dst (target pixels), mirrored by flip, then
  // turned by angle degrees clockwise about center (relative to dst's top left), tinted by tint
  // (its alpha fades), only inside clip. smooth samples between neighbouring pixels, as SDL's
  // linear scaling does, otherwise the nearest pixel. Allocates nothing: SDL makes one or two
  // surfaces for every such draw.
  static void drawTransformed(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                              const SDL_Rect& from, const SDL_FRect& dst, double angle, SDL_FPoint center,
                              SDL_RendererFlip flip, SDL_Color tint, bool smooth);
};

}  // namespace engine
