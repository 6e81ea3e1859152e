#pragma once
// Counts heap allocations in a benchmark binary: include this header in exactly one .cpp of the
// benchmark; it replaces the global operator new/delete with counting versions, and counts SDL's
// own allocations (a surface made inside a draw call) alongside.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose; GCC cannot see that across the overloads.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> gAllocations{0};
inline std::atomic<long long> gSdlAllocations{0};
// All heap allocations so far, SDL's included.
inline long long allocations() { return gAllocations.load(std::memory_order_relaxed); }
// Those made by SDL.
inline long long sdlAllocations() { return gSdlAllocations.load(std::memory_order_relaxed); }

// SDL's allocations go through its own functions: wrapped before SDL allocates anything.
inline SDL_malloc_func gSdlMalloc;
inline SDL_calloc_func gSdlCalloc;
inline SDL_realloc_func gSdlRealloc;
inline SDL_free_func gSdlFree;
inline const bool gSdlCounted = [] {
  SDL_GetOriginalMemoryFunctions(&gSdlMalloc, &gSdlCalloc, &gSdlRealloc, &gSdlFree);
  SDL_SetMemoryFunctions(
      [](std::size_t n) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
        return gSdlMalloc(n);
      },
      [](std::size_t n, std::size_t size) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
        return gSdlCalloc(n, size);
      },
      [](void* p, std::size_t n) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        gSdlAllocations.fetch_add(1, std::memory_order_relaxed);
        return gSdlRealloc(p, n);
      },
      [](void* p) { gSdlFree(p); });
  return true;
}();
}  // namespace bench

void* operator new(std::size_t n) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
