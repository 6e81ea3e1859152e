#!/usr/bin/env bash
# CI's check that `make run` builds only what the game needs: the target `make game` builds
# (velorine, with its archive) in a build folder where nothing is compiled yet; then no object of
# tests/ or bench/ may exist and no test or benchmark program. Uses build/PRESET while it holds no
# object (a fresh clone, as in CI, whose suite build then goes on from there), else a scratch
# folder. More arguments go to cmake (-DVELORINE_WERROR=ON).
#   scripts/check-game-only.sh [PRESET [CMAKE_ARGS...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-release}"
shift || true
build="$root/build/$preset"
if [ -n "$(find "$build" -name '*.o' -print -quit 2>/dev/null)" ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  build="$scratch/build"
fi
cmake --preset "$preset" -S "$root" -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" --target velorine
strays="$(find "$build" \( -path '*/tests/*' -o -path '*/bench/*' \) -name '*.o' | head -5)"
programs="$(find "$build" -maxdepth 2 -type f -executable \( -name 'test_*' -o -name 'bench_*' \) | head -5)"
if [ -n "$strays$programs" ]; then
  echo "check-game-only: building the game also built tests or benchmarks:" >&2
  printf '%s\n' $strays $programs >&2
  exit 1
fi
[ -x "$build/velorine" ] || { echo "check-game-only: no game at $build/velorine" >&2; exit 1; }
echo "check-game-only: the game's build holds nothing of the tests or benchmarks"
