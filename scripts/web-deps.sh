#!/usr/bin/env bash
# The libraries the browser build links, compiled once for WebAssembly from Debian's own source
# packages and kept in a cache outside the clone; later runs find them there and do nothing.
#
#   scripts/web-deps.sh          installs what is missing, builds what is not cached, prints the
#                                cache's prefix (the folder with include/ and lib/) on its last line
#
# What it does, once:
#   - installs Debian's emscripten (and chromium for the browser test) through scripts/deps.sh;
#   - adds a deb-src source for the running Debian release when apt has none (a file of its own in
#     /etc/apt/sources.list.d/, made from the deb sources already configured; nothing else changes);
#   - fetches with `apt-get source` the packages below and builds each with emcmake/emconfigure into
#     ${VELORINE_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/velorine-web}/<emscripten version>-<recipe>.
# Emscripten's "ports" are never used: they download their sources from the internet.
# Everything is compiled with -pthread: the game decodes on worker threads (Web Workers in the page).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-$(nproc)}
log() { echo "web-deps: $*" >&2; }

"$here/deps.sh" "$here/packages-web.txt"
# Debian's emscripten runs its JavaScript tools with the node on PATH, which may not be Debian's
# own (and then does not look in Debian's folder of node modules, where acorn is).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The recipe's hash names the cache, so that a changed recipe builds afresh beside the old one.
em_version=$(emcc -dumpversion 2>/dev/null || emcc --version | head -1 | grep -o '[0-9][0-9.]*' | head -1)
recipe=$(sha256sum "$0" | cut -c1-10)
cache_root=${VELORINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorine-web}
cache="$cache_root/emscripten-$em_version-$recipe"
prefix="$cache/prefix"
# The unpacked sources are shared by every recipe (apt-get names them by their version).
sources="$cache_root/sources"
mkdir -p "$sources" "$cache/build" "$prefix/include" "$prefix/lib"

# The libraries and how each is built; the order is the order of their dependencies.
libraries=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-mixer libzip pcre2 libmd)
all_done=1
for lib in "${libraries[@]}"; do [ -f "$cache/$lib.done" ] || all_done=0; done

if [ $all_done -eq 0 ]; then
  # ---- a deb-src source for this release, when apt has none -------------------------------------
  if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    . /etc/os-release
    list=/etc/apt/sources.list.d/velorine-deb-src.sources
    if [ ! -e "$list" ]; then
      log "adding deb-src sources for ${VERSION_CODENAME} in $list"
      tmp=$(mktemp)
      # deb822 files: every enabled stanza of type deb for this release, again as deb-src.
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] || continue
        awk -v rel="$VERSION_CODENAME" '
          function flush() {
            if (stanza != "" && types ~ /(^|[ \t])deb([ \t]|$)/ && suites ~ rel && enabled !~ /^[ \t]*no/) {
              print stanza; print ""
            }
            stanza = ""; types = ""; suites = ""; enabled = ""
          }
          /^[ \t]*$/ { flush(); next }
          /^#/ { next }
          /^Types:/ { types = substr($0, 7); print_line = "Types: deb-src" }
          /^Suites:/ { suites = $0 }
          /^Enabled:/ { enabled = substr($0, 9) }
          { line = ($0 ~ /^Types:/) ? print_line : $0; stanza = (stanza == "" ? line : stanza "\n" line) }
          END { flush() }' "$f" >>"$tmp"
      done
      # One-line lists: "deb [options] uri suite components" for this release, as deb-src.
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v rel="$VERSION_CODENAME" '$1 == "deb" && $0 ~ rel { sub(/^deb/, "deb-src"); print }' "$f" \
          | sed 's/^/# one-line: /' >>"$tmp"
      done
      # The one-line entries go in a deb822 file of their own kind: turn them into stanzas.
      awk '/^# one-line: / {
             sub(/^# one-line: deb-src[ \t]+/, ""); opts = ""
             if ($0 ~ /^\[/) { opts = substr($0, 2, index($0, "]") - 2); $0 = substr($0, index($0, "]") + 1) }
             n = split($0, w, /[ \t]+/); i = 1; while (w[i] == "") i++
             comps = ""; for (j = i + 2; j <= n; j++) comps = comps (comps == "" ? "" : " ") w[j]
             print "Types: deb-src"; print "URIs: " w[i]; print "Suites: " w[i + 1]; print "Components: " comps
             if (opts ~ /signed-by=/) { s = opts; sub(/.*signed-by=/, "", s); sub(/[ \t].*/, "", s); print "Signed-By: " s }
             print ""; next }
           { print }' "$tmp" >"$tmp.sources"
      if ! grep -q '^Types: deb-src' "$tmp.sources"; then
        rm -f "$tmp" "$tmp.sources"
        echo "web-deps: no deb source for ${VERSION_CODENAME} to copy; add a deb-src line by hand" >&2
        exit 1
      fi
      $sudo install -m 0644 "$tmp.sources" "$list"
      rm -f "$tmp" "$tmp.sources"
    fi
    $sudo apt-get update -qq >/dev/null
  fi
fi

# ---- fetching and building ------------------------------------------------------------------------
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
flags="-O2 -pthread"
cmake_common=(
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  # A configure check that runs its program (a type's size) runs it under node: the program must
  # end when main returns (its thread pool would keep node alive) and read its .wasm as a file.
  -DCMAKE_EXE_LINKER_FLAGS="-sEXIT_RUNTIME=1" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
)

# source_of PACKAGE: unpacks `apt-get source PACKAGE` once; prints the unpacked folder.
source_of() {
  local pkg=$1 dir
  dir=$(find "$sources/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    mkdir -p "$sources/$pkg"
    log "apt-get source $pkg"
    (cd "$sources/$pkg" && apt-get source -qq "$pkg" >/dev/null 2>"$sources/$pkg.log") || {
      cat "$sources/$pkg.log" >&2; exit 1; }
    dir=$(find "$sources/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
  fi
  echo "$dir"
}

# with_cmake PACKAGE OPTIONS...: configures, builds and installs a CMake project into the prefix.
with_cmake() {
  local pkg=$1; shift
  local src; src=$(source_of "$pkg")
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$src" -B "$cache/build/$pkg" "${cmake_common[@]}" "$@" >"$cache/build/$pkg.log" 2>&1 &&
    cmake --build "$cache/build/$pkg" -j "$jobs" >>"$cache/build/$pkg.log" 2>&1 &&
    cmake --install "$cache/build/$pkg" >>"$cache/build/$pkg.log" 2>&1 || {
      tail -40 "$cache/build/$pkg.log" >&2; echo "web-deps: $pkg failed (log: $cache/build/$pkg.log)" >&2; exit 1; }
}

# with_configure PACKAGE OPTIONS...: the same for an autotools project, built in a copy of its
# source. A --host other than the build machine's makes configure cross-compile (it would otherwise
# run its test programs, which node cannot do here); the old config.sub of such projects does not
# know emscripten by name, and CC is emcc whatever the name says.
with_configure() {
  local pkg=$1; shift
  local src; src=$(source_of "$pkg")
  rm -rf "$cache/build/$pkg" && cp -a "$src" "$cache/build/$pkg" && src="$cache/build/$pkg"
  (cd "$src" && CFLAGS="$flags" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
      emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static "$@" &&
    emmake make -j "$jobs" && emmake make install) >"$cache/build/$pkg.log" 2>&1 || {
      tail -40 "$cache/build/$pkg.log" >&2; echo "web-deps: $pkg failed (log: $cache/build/$pkg.log)" >&2; exit 1; }
}

with_zlib() {
  local src; src=$(source_of zlib)
  rm -rf "$cache/build/zlib" && cp -a "$src" "$cache/build/zlib" && src="$cache/build/zlib"
  (cd "$src" && CFLAGS="$flags" emconfigure ./configure --prefix="$prefix" --static &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$cache/build/zlib.log" 2>&1 || {
      tail -40 "$cache/build/zlib.log" >&2; echo "web-deps: zlib failed (log: $cache/build/zlib.log)" >&2; exit 1; }
}

build() {
  case $1 in
    # Debian's zlib source leaves out the Windows files its CMake list names; its own script works.
    zlib) with_zlib ;;
    libpng1.6) with_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
                 -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" ;;
    # Against the zlib above: its own copy of zlib would clash with it at the link.
    freetype) with_cmake freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
                -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" ;;
    libsdl2) with_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON ;;
    libsdl2-ttf) with_cmake libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
                   -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
                   -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" ;;
    libsdl2-mixer) with_cmake libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
                     -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
                     -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
                     -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" ;;
    libzip) with_cmake libzip -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
              -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF \
              -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
              -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" ;;
    pcre2) with_cmake pcre2 -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_JIT=OFF ;;
    libmd) with_configure libmd ;;
  esac
}

start=$SECONDS
for lib in "${libraries[@]}"; do
  [ -f "$cache/$lib.done" ] && continue
  t=$SECONDS
  build "$lib"
  echo "$(basename "$(source_of "$lib")")" >"$cache/$lib.done"
  log "$lib built in $((SECONDS - t)) s"
done

# Header-only pieces the game compiles against, from the host's Debian packages: the JSON library,
# and libcurl's headers (the game opens libcurl at run time only; in the page it is never there).
if [ ! -f "$cache/headers.done" ]; then
  rm -rf "$prefix/include/nlohmann" "$prefix/include/curl"
  cp -r /usr/include/nlohmann "$prefix/include/nlohmann"
  curl_h=$(dpkg -L libcurl4-openssl-dev 2>/dev/null | grep '/curl/curl.h$' | head -1)
  cp -r "$(dirname "$curl_h")" "$prefix/include/curl"
  touch "$cache/headers.done"
fi

# Emscripten's own system libraries (libc, libc++, the browser glue) in their threaded variants are
# built on first use; a tiny program linked with the game's settings builds them into the
# compiler's cache now, so that the time shows here.
if [ ! -f "$cache/system.done" ]; then
  t=$SECONDS
  printf '#include <thread>\nint main(){std::thread t([]{}); t.join();}\n' >"$cache/build/probe.cpp"
  em++ -O2 -pthread -fexceptions "$cache/build/probe.cpp" -o "$cache/build/probe.js" -sUSE_PTHREADS=1 \
    -sPTHREAD_POOL_SIZE=2 -lidbfs.js -sFORCE_FILESYSTEM=1 >"$cache/build/probe.log" 2>&1 || {
      cat "$cache/build/probe.log" >&2; exit 1; }
  touch "$cache/system.done"
  log "emscripten's system libraries ready in $((SECONDS - t)) s"
fi
[ $all_done -eq 0 ] && log "libraries built in $((SECONDS - start)) s into $prefix"
echo "$prefix"
