/* Preloaded into any SDL program (LD_PRELOAD) to watch it the same way from outside: the time of
 * its first SDL_RenderPresent after exec, and from VELORINE_PROBE_STEADY_MS (default 2000) on,
 * its frames (passes of its event loop), process CPU and heap allocations (malloc, calloc,
 * realloc, the aligned ones; every thread). At the end of the first frame after
 * VELORINE_PROBE_REPORT_MS it writes one line to the file VELORINE_PROBE_OUT and counts no more:
 *   first_present_ms steady_frames cpu_ms_per_frame allocations_per_frame
 * Milliseconds count from VELORINE_EXEC_NS (set by exec_clock just before exec). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static atomic_long allocations;
static atomic_int counting;

void* malloc(size_t n) {
  if (atomic_load_explicit(&counting, memory_order_relaxed)) atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t a, size_t b) {
  if (atomic_load_explicit(&counting, memory_order_relaxed)) atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
  return __libc_calloc(a, b);
}
void* realloc(void* p, size_t n) {
  if (atomic_load_explicit(&counting, memory_order_relaxed)) atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
  return __libc_realloc(p, n);
}
void* memalign(size_t align, size_t n) {
  if (atomic_load_explicit(&counting, memory_order_relaxed)) atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
  return __libc_memalign(align, n);
}
void* aligned_alloc(size_t align, size_t n) { return memalign(align, n); }
int posix_memalign(void** out, size_t align, size_t n) {
  void* p = memalign(align, n);
  if (!p) return 12; /* ENOMEM */
  *out = p;
  return 0;
}

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
static double cpuMs(void) {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3 + ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
}
static double envMs(const char* name, double fallback) {
  const char* v = getenv(name);
  return v && *v ? strtod(v, NULL) : fallback;
}

typedef struct SDL_Renderer SDL_Renderer;
typedef union SDL_Event SDL_Event;

static double exec_, first_ = -1;

static void startClock(void) {
  if (exec_ == 0) exec_ = envMs("VELORINE_EXEC_NS", nowMs() * 1e6) / 1e6;
}

/* The first present is the first frame on the screen. */
void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  startClock();
  if (first_ < 0) first_ = nowMs() - exec_;
}

/* A frame is one pass of the program's event loop, which polls until the queue is empty: the
 * poll that finds nothing ends it. (A window that shows only what changed, or nothing when nothing
 * did, presents less often than it runs frames.) */
int SDL_PollEvent(SDL_Event* event) {
  static int (*real)(SDL_Event*);
  static int state; /* 0 waiting for steady, 1 counting, 2 reported */
  static double steadyAt, reportAt, steadyCpu;
  static long frames, steadyAllocations;
  if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = real(event);
  if (got || state == 2) return got;
  startClock();
  const double now = nowMs();
  if (steadyAt == 0) {
    steadyAt = exec_ + envMs("VELORINE_PROBE_STEADY_MS", 2000);
    reportAt = exec_ + envMs("VELORINE_PROBE_REPORT_MS", 9500);
  }
  if (state == 0) {
    if (now < steadyAt) return got;
    steadyCpu = cpuMs();
    steadyAllocations = atomic_load(&allocations);
    atomic_store(&counting, 1);
    state = 1;
    return got;
  }
  ++frames;
  if (now < reportAt) return got;
  atomic_store(&counting, 0);
  state = 2;
  const char* path = getenv("VELORINE_PROBE_OUT");
  FILE* out = path && *path ? fopen(path, "w") : NULL;
  if (!out) return got;
  fprintf(out, "%.1f %ld %.3f %.2f\n", first_, frames, (cpuMs() - steadyCpu) / frames,
          (double)(atomic_load(&allocations) - steadyAllocations) / frames);
  fclose(out);
  return got;
}
