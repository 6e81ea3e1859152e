/* Runs a command with VELORINE_EXEC_NS set to the CLOCK_MONOTONIC nanoseconds of this very moment,
 * just before exec, so the command can tell how long after its exec each milestone came:
 *   exec_clock ./velorine --timings */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: exec_clock COMMAND [ARG ...]\n");
    return 2;
  }
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  char stamp[32];
  snprintf(stamp, sizeof stamp, "%lld", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
  setenv("VELORINE_EXEC_NS", stamp, 1);
  execvp(argv[1], argv + 1);
  perror(argv[1]);
  return 127;
}
