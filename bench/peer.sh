#!/usr/bin/env bash
# A packaged SDL2 sprite game on the same stack (SDL2 renderer, SDL2_image, SDL2_ttf, SDL2_mixer),
# Debian's lbreakouthd, measured as bench/startup.sh measures the game, paired run by run with
# the bare SDL window: exec to its first present, resident memory after SECONDS_PER_RUN, CPU and
# heap allocations per frame, on the default renderer and on SDL's software renderer. It sits in
# its menu (it has no battle to start into). Installs the package when it is missing; not part of
# make bench or of CI.
#
#   bench/peer.sh [BUILD_DIR]        (default build/release; its bench-peer/ holds the work)
#   RUNS=5 SECONDS_PER_RUN=10 bench/peer.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build/release}
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-10}
work="$build/bench-peer"
mkdir -p "$work"
work=$(cd "$work" && pwd)

if ! [ -x /usr/games/lbreakouthd ]; then
  echo "peer.sh: installing Debian's lbreakouthd" >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y lbreakouthd >/dev/null; else sudo apt-get install -y lbreakouthd >/dev/null; fi
fi
# The packaged program is set-group-id (for its high-score file), so the loader would refuse the
# preloaded probe: a plain copy runs instead.
cp /usr/games/lbreakouthd "$work/lbreakouthd"
version=$(dpkg-query -W -f '${Version}' lbreakouthd 2>/dev/null || echo "?")

# shellcheck source=bench/startup/common.sh
. "$here/startup/common.sh"
bench_tools "$work"
bench_display "$work"

software="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"

# pair LABEL "ENVIRONMENT": RUNS paired runs of the peer (in a window, its own home) and the bare window.
pair() {
  local label=$1 environment=$2 p="$work/$1.peer" b="$work/$1.bare"
  : >"$p"
  : >"$b"
  for _ in $(seq "$runs"); do
    rm -rf "$work/home"
    mkdir -p "$work/home/.lbreakouthd"
    echo "mode=1" >"$work/home/.lbreakouthd/lbreakouthd.conf"  # a window, not full screen
    RUN_ENV="HOME=$work/home $environment" run_one "$seconds" "$work/lbreakouthd" >>"$p"
    RUN_ENV=$environment run_one "$seconds" "$work/bare_window" >>"$b"
  done
  report "$label" "$p" "$b"
}

echo "lbreakouthd $version; display $DISPLAY, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg), $runs runs of ${seconds} s"
pair default ""
pair software "$software"
echo
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| figure | packaged peer (lbreakouthd $version, in its menu) | bare SDL |"
echo "|---|---|---|"
echo "| exec → first present, software path, ms | $(med software.peer 1) | $(med software.bare 1) |"
echo "| exec → first present, default renderer, ms | $(med default.peer 1) | $(med default.bare 1) |"
echo "| resident memory after ${seconds} s, software path, MiB | $(med software.peer 3) | $(med software.bare 3) |"
echo "| resident memory after ${seconds} s, default renderer, MiB | $(med default.peer 3) | $(med default.bare 3) |"
echo "| CPU per frame, default renderer (Xvfb, llvmpipe), ms | $(med default.peer 4) | $(med default.bare 4) |"
echo "| CPU per frame, software path, ms | $(med software.peer 4) | $(med software.bare 4) |"
echo "| heap allocations per frame, software path | $(med software.peer 5) | $(med software.bare 5) |"
