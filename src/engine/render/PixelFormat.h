#pragma once
#include <SDL2/SDL.h>

namespace engine {

// The one pixel format of pictures, text and baked copies in memory: 32 bits with alpha, the
// colour channels where SDL's windows and renderers keep theirs. Drawing a picture of this format
// onto the window copies or blends it with SDL's fast loops; any other format goes through the
// generic converting loop, several times slower.
inline constexpr Uint32 kPicturePixelFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace engine
