/*
 * Replaces the C allocation functions with versions that bump a counter and forward to glibc.
 * start and stop switch the counting on and off, and available tells whether the replacements were
 * built in.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORINE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELORINE_ASAN 1
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void count() {
  // Relaxed order is enough, as only the total matters. This runs inside malloc, so it must not
  // allocate.
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if !defined(VELORINE_ASAN) && defined(__GLIBC__)
extern "C" {
// Blocks still come from glibc's own heap, so free needs no replacement.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) {
  count();
  return __libc_malloc(n);
}
void* calloc(std::size_t a, std::size_t b) {
  count();
  return __libc_calloc(a, b);
}
void* realloc(void* p, std::size_t n) {
  count();
  return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) {
  count();
  return __libc_memalign(align, n);
}
// This and posix_memalign go through memalign, which counts them once.
void* aligned_alloc(std::size_t align, std::size_t n) { return memalign(align, n); }
int posix_memalign(void** out, std::size_t align, std::size_t n) {
  void* p = memalign(align, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
#define VELORINE_COUNTS 1
#endif

namespace alloccount {

bool available() {
#if defined(VELORINE_COUNTS)
  return true;
#else
  return false;
#endif
}

void start() {
  // Zeroed before counting is switched on, so the first allocations of the new run aren't wiped.
  allocations.store(0);
  counting.store(true);
}

long stop() {
  counting.store(false);
  return allocations.load();
}

}  // namespace alloccount
