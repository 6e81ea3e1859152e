#!/usr/bin/env bash
# Plays the game in a window; without a display, runs a short headless demonstration instead.
set -euo pipefail
build=${1:-build/release}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/velorine"
fi
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running a short headless demonstration."
out="$build/demo"
mkdir -p "$out"
exec "$build/velorine" --headless --data-dir "$out/data" --script scripts/demo.script --demo-out "$out"
