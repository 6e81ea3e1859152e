#!/usr/bin/env bash
# make web: builds the browser build's page into build/web (index.html, velorine.js/.wasm/.data,
# velorine.worker.js, the asset archive's pieces newbundle.json/.first/.rest). The archive is drawn
# by the desktop build's asset tool (build/PRESET) and laid out for the page by its webarchive, the
# libraries come from scripts/web-deps.sh's cache, and the game is compiled with emscripten in
# build/web-cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
jobs=${JOBS:-$(nproc)}
start=$SECONDS

# The archive, from the desktop build's asset tool, laid out for the page by webarchive (the game
# itself is not built for this).
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j "$jobs" --target web-archive >/dev/null

prefix=$(scripts/web-deps.sh | tail -n 1)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -f build/web-cmake/CMakeCache.txt ] || ! grep -q "VELORINE_WEB_PREFIX:PATH=$prefix\$" build/web-cmake/CMakeCache.txt; then
  rm -rf build/web-cmake
  emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DVELORINE_TESTS=OFF -DVELORINE_BENCH=OFF \
    -DVELORINE_WEB_PREFIX:PATH="$prefix" -DVELORINE_WEB_PAGE="$PWD/build/web" \
    -DVELORINE_WEB_ARCHIVE_PARTS:PATH="$PWD/build/$preset/web-archive" ${VELORINE_WEB_CMAKE_ARGS:-} >/dev/null
fi
cmake build/web-cmake -DVELORINE_WEB_ARCHIVE_PARTS:PATH="$PWD/build/$preset/web-archive" >/dev/null
cmake --build build/web-cmake -j "$jobs" --target velorine-page
echo "web: build/web ready in $((SECONDS - start)) s (make serve-web serves it)"
