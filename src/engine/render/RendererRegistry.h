#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// SDL frees every texture of a renderer when that renderer is destroyed, and a new renderer may
// come back at the same address. Whoever keeps a texture also keeps the generation of the renderer
// that made it; once the renderer is forgotten the texture is known to be gone and is dropped
// rather than destroyed a second time. Main thread only.
class RendererRegistry {
 public:
  // The current generation of this renderer (a fresh one the first time it is seen).
  static std::uint64_t generation(SDL_Renderer* renderer);
  // Call right before SDL_DestroyRenderer: textures made by it are no longer touched.
  static void forget(SDL_Renderer* renderer);
  // True while the renderer of that generation has not been forgotten.
  static bool alive(SDL_Renderer* renderer, std::uint64_t generation);
  // Tells which surface a renderer made by SDL_CreateSoftwareRenderer draws into, so that pictures
  // can be drawn into its pixels directly (see PixelBlend).
  static void setSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface);
  // The pixels a software renderer draws into: the surface told above, or for a window's software
  // renderer the window's own surface (which is where that renderer draws); null otherwise.
  static SDL_Surface* softwareTarget(SDL_Renderer* renderer);
};

}  // namespace engine
