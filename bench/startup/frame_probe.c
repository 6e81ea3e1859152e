/* Preloaded into any SDL program (LD_PRELOAD) to watch it the same way from outside: the time of
 * its first SDL_RenderPresent after exec, and from VELORINE_PROBE_STEADY_MS (default 2000) on,
 * its presents, process CPU and heap allocations (malloc, calloc, realloc, the aligned ones; every
 * thread). At the first present after VELORINE_PROBE_REPORT_MS it writes one line to the file
 * VELORINE_PROBE_OUT and goes on counting nothing more:
 *   first_present_ms steady_presents cpu_ms_per_frame allocations_per_frame
 * A present is SDL_RenderPresent, or SDL_UpdateWindowSurfaceRects (how the game's software window
 * shows a frame it drew only in part). Milliseconds count from VELORINE_EXEC_NS (set by exec_clock just before exec). */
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

/* Called after each present. */
static void presented(void) {
  static int state; /* 0 before the first present, 1 waiting for steady, 2 counting, 3 reported */
  static double exec, steadyAt, reportAt, first, steadyCpu;
  static long presents;
  static long steadyAllocations;
  const double now = nowMs();
  if (state == 0) {
    exec = envMs("VELORINE_EXEC_NS", now * 1e6) / 1e6;
    steadyAt = exec + envMs("VELORINE_PROBE_STEADY_MS", 2000);
    reportAt = exec + envMs("VELORINE_PROBE_REPORT_MS", 9500);
    first = now - exec;
    state = 1;
  }
  if (state == 1 && now >= steadyAt) {
    steadyCpu = cpuMs();
    steadyAllocations = atomic_load(&allocations);
    atomic_store(&counting, 1);
    presents = 0;
    state = 2;
    return;
  }
  if (state != 2) return;
  ++presents;
  if (now < reportAt || presents == 0) return;
  atomic_store(&counting, 0);
  state = 3;
  const char* path = getenv("VELORINE_PROBE_OUT");
  FILE* out = path && *path ? fopen(path, "w") : NULL;
  if (!out) return;
  fprintf(out, "%.1f %ld %.3f %.2f\n", first, presents, (cpuMs() - steadyCpu) / presents,
          (double)(atomic_load(&allocations) - steadyAllocations) / presents);
  fclose(out);
}

typedef struct SDL_Renderer SDL_Renderer;
void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  presented();
}

/* The game's software window shows a frame drawn only in part through this call instead. */
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const int status = real(window, rects, count);
  presented();
  return status;
}
