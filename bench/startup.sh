#!/usr/bin/env bash
# Start-up, memory and idle cost of the game against a bare SDL program that opens the same window
# and renderer and presents cleared frames (bench/startup/bare_window.c), paired run by run:
# game, bare, game, bare ... so that both see the same machine. Under Xvfb when there is no display.
#
#   bench/startup.sh [BUILD_DIR]        (default build/release; make bench runs it)
#   RUNS=5 SECONDS_PER_RUN=10 bench/startup.sh
#
# For each renderer (the default one, then the pure software path: software renderer, no GL
# framebuffer; the game's default takes that path itself when the OpenGL draws on the CPU), once for the game's own start (the loading screen, the battle loading behind it)
# and once straight into the battle (--scene battle, as a returning player, so no prologue waits for
# a tap), it prints the medians over the runs of
#   exec to the first frame showing a scene, exec to the first interactive frame (game only),
#   resident memory after SECONDS_PER_RUN, process CPU per frame after the start-up,
# for the game and the bare program, and the median of the pairwise ratios game / bare. A last row
# forces the game onto the GPU's renderer (--renderer gpu), against the bare program's default.
# Both programs report their own milestones (the game through --timings); the milliseconds count
# from the moment exec_clock execs them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-10}
game="$build/velorine"
[ -x "$game" ] || { echo "startup.sh: no game at $game (build it first)" >&2; exit 1; }

work="$build/bench-startup"
mkdir -p "$work"
cc -O2 -o "$work/bare_window" "$here/startup/bare_window.c" $(pkg-config --cflags --libs sdl2)
cc -O2 -o "$work/exec_clock" "$here/startup/exec_clock.c"

xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work/data"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "startup.sh: no display and no Xvfb (scripts/deps.sh installs it)" >&2; exit 1; }
  fifo="$work/displayfd"
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$fifo" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"
fi

# One run of a program: its milestones, then its resident memory after $seconds, then it is asked
# to quit (SIGTERM reaches SDL as a quit event) and reports its CPU per frame.
# Prints: first_frame_ms interactive_ms rss_mib cpu_ms_per_frame (a dash where it has none).
run_one() {
  local out="$work/run.log" pid rss
  : >"$out"
  "$work/exec_clock" "$@" >/dev/null 2>"$out" &
  pid=$!
  sleep "$seconds"
  rss=$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo -)
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v rss="${rss:--}" '
    /^timings: first frame / { first = $4 }
    /^timings: interactive / { inter = $3 }
    /^timings: quit after / { cpu = $7 }
    END { printf "%s %s %s %s\n", first ? first : "-", inter ? inter : "-", rss, cpu ? cpu : "-" }' "$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure LABEL [GAME ARGUMENTS...]: the paired runs for one row group. With BATTLE=1 each run's
# fresh data folder is a returning player's, who has seen the prologue.
measure() {
  local label=$1
  shift
  local g="$work/game.$label" b="$work/bare.$label"
  : >"$g"
  : >"$b"
  for _ in $(seq "$runs"); do
    rm -rf "$work/data"
    if [ "${BATTLE:-0}" = 1 ]; then
      "$game" prefs set show_prologue int 1 --data-dir "$work/data" >/dev/null
    fi
    run_one "$game" --timings --data-dir "$work/data" "$@" >>"$g"
    run_one "$work/bare_window" >>"$b"
  done
  column_of() { awk -v c="$2" '$c != "-" { print $c }' "$1" | median; }
  ratio_of() { paste -d' ' "$g" "$b" | awk -v c="$1" -v d="$2" '$c != "-" && $(d + 4) != "-" && $(d + 4) > 0 { printf "%.2f\n", $c / $(d + 4) }' | median; }
  printf '%-44s %10s %10s %8s\n' "$label ($runs runs, medians)" game bare ratio
  printf '%-44s %10s %10s %8s\n' "  exec to first frame, ms" "$(column_of "$g" 1)" "$(column_of "$b" 1)" "$(ratio_of 1 1)"
  printf '%-44s %10s %10s %8s\n' "  exec to first interactive frame, ms" "$(column_of "$g" 2)" "$(column_of "$b" 1)" "$(ratio_of 2 1)"
  printf '%-44s %10s %10s %8s\n' "  resident memory after ${seconds} s, MiB" "$(column_of "$g" 3)" "$(column_of "$b" 3)" "$(ratio_of 3 3)"
  printf '%-44s %10s %10s %8s\n' "  process CPU per frame, ms" "$(column_of "$g" 4)" "$(column_of "$b" 4)" "$(ratio_of 4 4)"
}

echo "display $DISPLAY, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
measure "default renderer"
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "software renderer, no GL framebuffer"
BATTLE=1 measure "battle, default renderer" --scene battle
BATTLE=1 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "battle, software renderer" --scene battle
BATTLE=1 measure "battle, --renderer gpu" --scene battle --renderer gpu
