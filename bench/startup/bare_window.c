/* The yardstick for the game's start-up and idle cost: a bare SDL program that opens the same
 * window and renderer as the game (540 x 960, resizable, high-DPI aware, the hardware renderer with
 * the software one as fallback), presents cleared frames at 60 per second and does nothing else.
 *
 * It prints the same lines as the game's --timings, so bench/startup.sh can read both alike:
 *   timings: first frame 170.2 ms
 *   timings: quit after 601 frames, cpu 0.75 ms per frame
 * Milliseconds count from VELORINE_EXEC_NS (CLOCK_MONOTONIC nanoseconds written by exec_clock just
 * before exec), else from the process start the kernel records (10 ms steps). */
#include <SDL2/SDL.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static double execMs(void) {
  const char* stamp = getenv("VELORINE_EXEC_NS");
  if (stamp && *stamp) return strtod(stamp, NULL) / 1e6;
  /* Field 22 of /proc/self/stat: start time in clock ticks after boot. */
  FILE* f = fopen("/proc/self/stat", "r");
  if (!f) return nowMs();
  char buf[1024];
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')');
  if (!p) return nowMs();
  unsigned long long start = 0;
  int field = 2;
  for (char* tok = strtok(p + 1, " "); tok; tok = strtok(NULL, " "))
    if (++field == 22) {
      start = strtoull(tok, NULL, 10);
      break;
    }
  struct timespec boot;
  clock_gettime(CLOCK_BOOTTIME, &boot);
  double sinceStart = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6 - start * 1e3 / sysconf(_SC_CLK_TCK);
  return nowMs() - sinceStart;
}

static double cpuMs(void) {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3 + ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
}

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  const double exec = execMs();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }

  const double frameMs = 1000.0 / 60.0;
  double due = nowMs();
  long frames = 0, steadyFrames = 0;
  double steadyCpu = -1, steadyFrom = 0;
  for (int quit = 0; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = 1;
    SDL_SetRenderDrawColor(renderer, 23, 28, 51, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ++frames;
    if (frames == 1) fprintf(stderr, "timings: first frame %.1f ms\n", nowMs() - exec);
    /* The idle cost is counted from the second second on, after the start-up. */
    if (steadyCpu < 0 && nowMs() - exec > 2000) {
      steadyCpu = cpuMs();
      steadyFrom = frames;
    }
    if (steadyCpu >= 0) steadyFrames = frames - (long)steadyFrom;
    due += frameMs;
    if (due < nowMs() - frameMs) due = nowMs();
    /* Sleep to the due time itself; the kernel wakes the thread within a few tens of microseconds. */
    struct timespec at = {(time_t)(due / 1e3), (long)((due - (double)(time_t)(due / 1e3) * 1e3) * 1e6)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) == EINTR) {
    }
  }
  if (steadyFrames > 0)
    fprintf(stderr, "timings: quit after %ld frames, cpu %.2f ms per frame\n", frames,
            (cpuMs() - steadyCpu) / steadyFrames);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
