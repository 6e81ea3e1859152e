/*
 * Numbers renderers so that a reused address can be told from its former owner, and finds the
 * surface behind a software renderer. Both tables are keyed by the bare pointer and own nothing;
 * forget() clears a renderer from both.
 */
#include "engine/render/RendererRegistry.h"

#include <unordered_map>

namespace engine {
namespace {
// A static inside a function is built on first use, so the start-up order of other globals does
// not matter.
std::unordered_map<SDL_Renderer*, std::uint64_t>& table() {
  static std::unordered_map<SDL_Renderer*, std::uint64_t> t;
  return t;
}
std::unordered_map<SDL_Renderer*, SDL_Surface*>& targets() {
  static std::unordered_map<SDL_Renderer*, SDL_Surface*> t;
  return t;
}
// Counting starts at 1, so 0 is never handed out.
std::uint64_t gNext = 1;
}  // namespace

std::uint64_t RendererRegistry::generation(SDL_Renderer* renderer) {
  // The 0 is a placeholder, replaced at once for a newcomer. After forget(), the same address gets
  // a higher number, and alive() with the old one is false.
  auto [it, added] = table().try_emplace(renderer, 0);
  if (added) it->second = gNext++;
  return it->second;
}

void RendererRegistry::forget(SDL_Renderer* renderer) {
  table().erase(renderer);
  targets().erase(renderer);
}

void RendererRegistry::setSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface)
    targets()[renderer] = surface;
  else
    targets().erase(renderer);
}

SDL_Surface* RendererRegistry::softwareTarget(SDL_Renderer* renderer) {
  if (auto it = targets().find(renderer); it != targets().end()) return it->second;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
  // A window's software renderer draws into the window's surface, fetched afresh after a resize.
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  // The window's surface is not stored, as a resize may replace it.
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool RendererRegistry::alive(SDL_Renderer* renderer, std::uint64_t generation) {
  // Looks up without inserting, so asking about an unknown renderer does not register it.
  auto it = table().find(renderer);
  return it != table().end() && it->second == generation;
}

}  // namespace engine
