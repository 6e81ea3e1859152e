#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build/fuzz (everything instrumented,
# address and undefined-behaviour sanitizers on) and runs each for about 30 seconds, starting from
# the shipped tables, a few collection documents and a few small pictures. Exits non-zero when a
# target finds a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-30}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 2
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELORINE_FUZZ=ON -DVELORINE_TESTS=OFF -DVELORINE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >/dev/null
cmake --build "$build" -j"$(nproc)" --target csv_reader_fuzz collection_document_fuzz png_decode_fuzz

corpus="$build/corpus"
mkdir -p "$corpus/csv" "$corpus/collection" "$corpus/png"
cp "$root"/tests/fuzz/png/*.png "$corpus/png/"
cp "$root"/data/tables/*.csv "$corpus/csv/"
printf '%s' '{"costume":[1001]}' >"$corpus/collection/fresh.json"
printf '%s' '{"costume":[1001,1004],"team":[3,1],"teamLevel":{"3":4}}' >"$corpus/collection/played.json"
printf '%s' '{"costume":[1001,"x",1e9],"team":{},"teamLevel":[]}' >"$corpus/collection/odd.json"

status=0
for target in csv_reader_fuzz collection_document_fuzz png_decode_fuzz; do
  dir="$corpus/${target%%_fuzz}"
  [ "$target" = csv_reader_fuzz ] && dir="$corpus/csv"
  [ "$target" = collection_document_fuzz ] && dir="$corpus/collection"
  [ "$target" = png_decode_fuzz ] && dir="$corpus/png"
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
       -artifact_prefix="$build/$target-" "$dir"; then
    status=1
  fi
done
exit $status
