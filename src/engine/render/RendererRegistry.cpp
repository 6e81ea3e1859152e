#include "engine/render/RendererRegistry.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<SDL_Renderer*, std::uint64_t>& table() {
  static std::unordered_map<SDL_Renderer*, std::uint64_t> t;
  return t;
}
std::uint64_t gNext = 1;
}  // namespace

std::uint64_t RendererRegistry::generation(SDL_Renderer* renderer) {
  auto [it, added] = table().try_emplace(renderer, 0);
  if (added) it->second = gNext++;
  return it->second;
}

void RendererRegistry::forget(SDL_Renderer* renderer) { table().erase(renderer); }

bool RendererRegistry::alive(SDL_Renderer* renderer, std::uint64_t generation) {
  auto it = table().find(renderer);
  return it != table().end() && it->second == generation;
}

}  // namespace engine
