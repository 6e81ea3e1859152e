#pragma once
// Registry invariants (draw lists, canvases, cameras, collider slots). VELORINE_REGISTRY_CHECK is
// checked in the debug and sanitizer builds only, after every structural change, and compiled
// away in release builds; VELORINE_REGISTRY_REQUIRE always checks (a registry's validate(), which
// the debug builds call and a test may call anywhere). A broken one stops the program at once and
// names itself, so the fault shows where it happened rather than frames later as a stray draw or
// a missed contact.
#include <cstdio>
#include <cstdlib>

namespace engine::detail {
[[noreturn]] inline void registryInvariantBroken(const char* name, const char* file, int line) {
  std::fprintf(stderr, "registry invariant broken: %s (%s:%d)\n", name, file, line);
  std::fflush(stderr);
  std::abort();
}
}  // namespace engine::detail

#define VELORINE_REGISTRY_REQUIRE(condition, name) \
  ((condition) ? (void)0 : ::engine::detail::registryInvariantBroken(name, __FILE__, __LINE__))

#ifndef NDEBUG
#define VELORINE_REGISTRY_CHECKS 1
#define VELORINE_REGISTRY_CHECK(condition, name) VELORINE_REGISTRY_REQUIRE(condition, name)
#else
#define VELORINE_REGISTRY_CHECKS 0
#define VELORINE_REGISTRY_CHECK(condition, name) ((void)0)
#endif
