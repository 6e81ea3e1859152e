/*
 * Ends the program on a failed check, flushing the message first because abort() need not.
 */
#include "engine/core/Invariant.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void invariantBroken(const char* name, const char* file, int line) {
  std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", name, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
