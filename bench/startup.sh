#!/usr/bin/env bash
# The start-up, memory and frame cost of the game beside a bare SDL program that opens the same
# window and renderer and presents cleared frames (bench/startup/bare_window.c), paired run by
# run (game, bare, game, bare ...) so that both see the same machine. Under Xvfb when there is no
# display. bench/peer.sh measures a packaged SDL game the same way.
#
#   bench/startup.sh [BUILD_DIR]        (default build/release; make bench runs it)
#   RUNS=5 SECONDS_PER_RUN=10 bench/startup.sh
#
# Every program runs under exec_clock (the milliseconds count from its exec) with
# bench/startup/frame_probe.so preloaded, which sees each SDL_RenderPresent: the first one, and
# from 2 s after exec on the presents, the process CPU and the heap allocations (all threads).
# The game also reports its own milestones (--timings): the first frame showing a scene, the first
# interactive frame. Resident memory is read after SECONDS_PER_RUN.
#
# Row groups (medians over the runs, and the median of the pairwise ratios game / bare):
#   own start            the game as a player starts it, default renderer; the machine's OpenGL
#                        known from an earlier start (its answer in the data folder)
#   own start, new machine   the same with nothing remembered: a probe process asks the OpenGL
#   battle               --scene battle with a team of eight, default renderer
#   battle, software     the same forced onto SDL's software renderer (the bare program too)
#   battle, gpu          --renderer gpu (the bare program on its default renderer)
# The bare program runs on the renderer the game takes on this machine in "own start" and "battle"
# (SDL's software renderer where the game finds no GPU), on its default one in "battle, gpu".
#
# Last the table of the README: each figure for the game, the bare program and the limit:
#   first frames   the bare program's first frame plus what the pictures that frame of the game
#                  draws cost to decode (bench/startup/first_pictures, built with the benchmarks:
#                  the pictures named by the game's own dump of that frame, from the shipped
#                  archive, at the size the window opens at, one after another on one thread)
#   memory         the bare program's resident memory plus the pixels of the battle frame's pictures
#   CPU per frame  the software renderer's for the default renderer's
#   allocations    none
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
# shellcheck source=bench/startup/common.sh
. "$here/startup/common.sh"
bench_tools "$work"
bench_display "$work"

software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
team='{"costume":[1001],"team":[1,2,3,4,5,6,7,8],"teamLevel":{}}'

# fresh_data KIND: a new data folder for one run. own: a first start; battle: a returning player
# (the prologue seen) with eight companions. The machine's OpenGL answer is kept unless FORGET=1.
fresh_data() {
  rm -rf "$work/data"
  mkdir -p "$work/data"
  [ "${FORGET:-0}" = 1 ] || [ ! -f "$work/renderer.txt" ] || cp "$work/renderer.txt" "$work/data/renderer.txt"
  if [ "$1" = battle ]; then
    "$game" prefs set show_prologue int 1 --data-dir "$work/data" >/dev/null
    "$game" prefs set game_data_jsonstring string "$team" --data-dir "$work/data" >/dev/null
  fi
}

# pair LABEL KIND "BARE ENVIRONMENT" GAME ARGUMENTS...: RUNS paired runs into $work/LABEL.game|bare.
pair() {
  local label=$1 kind=$2 bare_env=$3
  shift 3
  local g="$work/$label.game" b="$work/$label.bare"
  : >"$g"
  : >"$b"
  for _ in $(seq "$runs"); do
    fresh_data "$kind"
    run_one "$seconds" "$game" --timings --data-dir "$work/data" "$@" >>"$g"
    RUN_ENV=$bare_env run_one "$seconds" "$work/bare_window" >>"$b"
  done
  report "$label" "$g" "$b"
}

# first_pictures KIND [--scene NAME]: "DECODE_MS PIXEL_BYTES" of the pictures the game's first frame
# of that kind draws ("- -" without the helper), and the helper's list of them into $work/KIND.pictures.
helper="$build/bench/first_pictures"
first_pictures() {
  local kind=$1 scene=intro
  shift
  [ "${1:-}" = --scene ] && scene=$2
  [ -x "$helper" ] || { echo "- -"; return; }
  fresh_data "$kind"
  printf 'frames 1\ndump %s\n' "$work/$kind.frame.json" >"$work/first-frame.script"
  "$game" --headless --script "$work/first-frame.script" --data-dir "$work/data" "$@" >/dev/null
  "$helper" -v "$build/streaming-assets/newbundle" "$work/$kind.frame.json" "$root/data/scenes" "$scene" \
    2>"$work/$kind.pictures" | awk '{ print $5, $10 }'
}

echo "display $DISPLAY, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs of ${seconds} s"
# One start to learn the machine's OpenGL, as any earlier start would have.
FORGET=1 fresh_data own
run_one 3 "$game" --timings --data-dir "$work/data" >/dev/null
[ -f "$work/data/renderer.txt" ] && cp "$work/data/renderer.txt" "$work/renderer.txt"
# The bare program draws as the game does here.
taken=""
if grep -q '^timings: renderer software' "$work/run.log"; then taken=$software; fi
echo "the game's renderer here: $([ -n "$taken" ] && echo "SDL's software renderer" || echo the default)"

read -r own_decode own_pixels < <(first_pictures own)
read -r battle_decode battle_pixels < <(first_pictures battle --scene battle)
echo "the pictures of the first frame: own start $own_decode ms of decoding and $own_pixels bytes, battle $battle_decode ms and $battle_pixels bytes"
echo "  (each picture in $work/own.pictures and battle.pictures)"

pair own own "$taken"
FORGET=1 pair own-new-machine own "$taken"
pair battle battle "$taken" --scene battle
pair battle-software battle "$software" --scene battle --renderer software
pair battle-gpu battle "" --scene battle --renderer gpu

echo
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
# limit BARE_FILE COLUMN EXTRA: the bare program's median plus EXTRA (to one decimal); "–" without EXTRA.
limit() { [ "$3" != - ] && awk -v b="$(med "$1" "$2")" -v e="$3" 'BEGIN { printf "%.1f", b + e }' || echo –; }
# over GAME LIMIT: how many times the limit the game's figure is.
over() { awk -v g="$1" -v l="$2" 'BEGIN { if (g + 0 > 0 && l + 0 > 0) printf "%.2f×", g / l; else print "–" }'; }
own_limit=$(limit own.bare 1 "$own_decode")
battle_limit=$(limit battle.bare 1 "$battle_decode")
memory_limit=$(limit battle.bare 3 "$( [ "$battle_pixels" != - ] && awk -v p="$battle_pixels" 'BEGIN { printf "%.2f", p / 1048576 }' || echo -)")
echo "| figure | game | bare SDL, on the game's renderer / on its default (GL) | limit | game / limit |"
echo "|---|---|---|---|---|"
echo "| exec → first frame, own start, ms | $(med own.game 1) | $(med own.bare 1) / $(med battle-gpu.bare 1) | $own_limit (bare + $own_decode decoding) | $(over "$(med own.game 1)" "$own_limit") |"
echo "| the same, nothing remembered in the data folder, ms | $(med own-new-machine.game 1) | $(med own-new-machine.bare 1), paired | $own_limit | $(over "$(med own-new-machine.game 1)" "$own_limit") |"
echo "| exec → first interactive battle frame (\`--scene battle\`), ms | $(med battle.game 2) | $(med battle.bare 1) / $(med battle-gpu.bare 1) | $battle_limit (bare + $battle_decode decoding) | $(over "$(med battle.game 2)" "$battle_limit") |"
echo "| resident memory after ${seconds} s, battle, team of 8, MiB | $(med battle.game 3) | $(med battle.bare 3) / $(med battle-gpu.bare 3) | $memory_limit (bare + the pictures on screen) | $(over "$(med battle.game 3)" "$memory_limit") |"
echo "| CPU per frame, default renderer (Xvfb, llvmpipe), battle, ms | $(med battle.game 4) | – / $(med battle-gpu.bare 4) | $(med battle-software.game 4) (the software renderer) | $(over "$(med battle.game 4)" "$(med battle-software.game 4)") |"
echo "| CPU per frame, software path, battle, ms | $(med battle-software.game 4) | $(med battle-software.bare 4) (software) / – | – | – |"
echo "| CPU per frame, \`--renderer gpu\` (llvmpipe), battle, ms | $(med battle-gpu.game 4) | – / $(med battle-gpu.bare 4) | – | – |"
echo "| heap allocations per frame in the window, battle | $(med battle.game 5) | $(med battle.bare 5) / $(med battle-gpu.bare 5) | 0 | – |"
