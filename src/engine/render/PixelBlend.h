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
};

}  // namespace engine
