#!/usr/bin/env bash
# Plays the game in a window; without a display, runs a short headless demonstration instead.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/release}" && pwd)
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/velorine"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running a short headless demonstration."
out="$build/demo"
mkdir -p "$out"
cd "$out"
"$build/velorine" --headless --verbose --data-dir data --script "$repo/scripts/demo.script"
echo "Screenshots of the demonstration are in $out:"
ls "$out"/*.png
