#pragma once

// Invariants of the engine's own structures (the update list, the tweens' per-target lists, the
// colliders' slots, the handle blocks, the routines' owner lists). Debug and sanitizer builds
// check them after every change and at the end of every frame; a broken one stops the program at
// once, printing its name and where it was checked, so that the fault shows where it happens and
// not frames later as a stray pointer. Release builds compile the checks away.
//
//   VELORINE_INVARIANT(c->updateSlot_ == i, "update list: a component knows its slot");
//   if constexpr (engine::kCheckInvariants) checkEveryList();   // a walk too dear for release
//
// Build with -DVELORINE_CHECK_INVARIANTS=1 to check them in an optimised build as well.
#ifndef VELORINE_CHECK_INVARIANTS
#ifdef NDEBUG
#define VELORINE_CHECK_INVARIANTS 0
#else
#define VELORINE_CHECK_INVARIANTS 1
#endif
#endif

namespace engine {

// Not inline: each file sees its own setting (a test may switch the checks on for itself).
constexpr bool kCheckInvariants = VELORINE_CHECK_INVARIANTS != 0;

namespace detail {
// Prints "invariant broken: NAME (file:line)" to stderr and aborts.
[[noreturn]] void invariantBroken(const char* name, const char* file, int line);
}  // namespace detail

}  // namespace engine

#if VELORINE_CHECK_INVARIANTS
#define VELORINE_INVARIANT(condition, name)                                              \
  do {                                                                                   \
    if (!(condition)) ::engine::detail::invariantBroken((name), __FILE__, __LINE__);     \
  } while (0)
#else
// Not evaluated, but still compiled, so that what only a check reads counts as used.
#define VELORINE_INVARIANT(condition, name) \
  do {                                      \
    (void)sizeof(!(condition));             \
  } while (0)
#endif

// The same check in every build, for a validate() that a caller or a test asks for on purpose.
#define VELORINE_INVARIANT_ALWAYS(condition, name)                                       \
  do {                                                                                   \
    if (!(condition)) ::engine::detail::invariantBroken((name), __FILE__, __LINE__);     \
  } while (0)
