#pragma once
#include <SDL2/SDL.h>

#include "engine/render/SurfaceTexture.h"

namespace engine {

class FontLibrary;
struct TextLayoutResult;

// A label's text drawn once into pixels. Pieces without a colour of their own go to `plain` in
// white, so the label's colour (and its fades) apply as a tint when drawing; pieces with a
// <color> go to `tinted` in their own colour and only take the label's alpha.
struct TextBlock {
  SurfaceTexture plain;
  SurfaceTexture tinted;
  int width = 0, height = 0;  // pixels
  int pixelSize = 0;          // base size used, after best fit
  float pixelScale = 1.0f;    // pixels per canvas unit it was drawn for

  static TextBlock rasterize(FontLibrary& fonts, const TextLayoutResult& layout, float pixelScale);
};

}  // namespace engine
