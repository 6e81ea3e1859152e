# Shared by bench/startup.sh and bench/peer.sh: the helpers, the display, one measured run and
# its medians. Sourced, not run.

# bench_tools DIR: builds the bare window, exec_clock and the preloaded frame probe into DIR.
bench_tools() {
  local dir=$1 src
  src=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  cc -O2 -o "$dir/bare_window" "$src/bare_window.c" $(pkg-config --cflags --libs sdl2)
  cc -O2 -o "$dir/exec_clock" "$src/exec_clock.c"
  cc -O2 -shared -fPIC -o "$dir/frame_probe.so" "$src/frame_probe.c" -ldl
  bench_work=$dir
}

# bench_display DIR: an Xvfb of its own when there is no display (stopped on exit).
bench_display() {
  xvfb_pid=""
  trap 'if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi' EXIT
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "$0: no display and no Xvfb (scripts/deps.sh installs it)" >&2; exit 1; }
    local fifo="$1/displayfd" number
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 20 number <"$fifo" || { echo "$0: Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
  fi
}

# run_one SECONDS COMMAND...: runs it (with the variables of RUN_ENV, "NAME=VALUE ...") for SECONDS under exec_clock with the frame probe, reads its
# resident memory, asks it to quit (SIGTERM reaches SDL as a quit event), then kills it.
# Prints: first_frame_ms interactive_ms rss_mib cpu_ms_per_frame allocations_per_frame
# The first frame is the game's own milestone when it reports one, else the first present.
run_one() {
  local seconds=$1 log="$bench_work/run.log" probe="$bench_work/probe.txt" pid rss
  shift
  : >"$log"
  rm -f "$probe"
  # shellcheck disable=SC2086
  env ${RUN_ENV:-} VELORINE_PROBE_OUT="$probe" VELORINE_PROBE_REPORT_MS=$((seconds * 1000 - 700)) LD_PRELOAD="$bench_work/frame_probe.so" \
    "$bench_work/exec_clock" "$@" >/dev/null 2>"$log" &
  pid=$!
  sleep "$seconds"
  rss=$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo -)
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r present _ cpu allocations <"$probe" 2>/dev/null || { present=-; cpu=-; allocations=-; }
  awk -v rss="${rss:--}" -v present="$present" -v cpu="$cpu" -v allocations="$allocations" '
    /^timings: first frame / { first = $4 }
    /^timings: interactive / { inter = $3 }
    END { printf "%s %s %s %s %s\n", first ? first : present, inter ? inter : "-", rss, cpu, allocations }' "$log"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# med FILE COLUMN: the median of a column of run_one lines in $bench_work/FILE.
med() { awk -v c="$2" '$c != "-" { print $c }' "$bench_work/$1" | median; }

# report LABEL GAME_FILE BARE_FILE: the medians of both and of the pairwise ratios.
report() {
  local label=$1 g=$2 b=$3
  ratio_of() { paste -d' ' "$g" "$b" | awk -v c="$1" -v d="$2" '$c != "-" && $(d + 5) != "-" && $(d + 5) > 0 { printf "%.2f\n", $c / $(d + 5) }' | median; }
  col() { awk -v c="$2" '$c != "-" { print $c }' "$1" | median; }
  printf '%-44s %10s %10s %8s\n' "$label (medians)" program bare ratio
  printf '%-44s %10s %10s %8s\n' "  exec to first frame, ms" "$(col "$g" 1)" "$(col "$b" 1)" "$(ratio_of 1 1)"
  printf '%-44s %10s %10s %8s\n' "  exec to first interactive frame, ms" "$(col "$g" 2)" "$(col "$b" 1)" "$(ratio_of 2 1)"
  printf '%-44s %10s %10s %8s\n' "  resident memory at the end, MiB" "$(col "$g" 3)" "$(col "$b" 3)" "$(ratio_of 3 3)"
  printf '%-44s %10s %10s %8s\n' "  process CPU per frame, ms" "$(col "$g" 4)" "$(col "$b" 4)" "$(ratio_of 4 4)"
  printf '%-44s %10s %10s %8s\n' "  heap allocations per frame" "$(col "$g" 5)" "$(col "$b" 5)" "-"
}
