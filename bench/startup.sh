#!/usr/bin/env bash
# Start-up of the program against the start-up peer (an SDL2 and GL ES program that shows the
# first scene's pictures): wall time from process start to the first frame shown (both print
# that moment with TARVOLIN_STAMP_FIRST_FRAME=1), and peak memory (maximum resident set),
# median of RUNS runs each.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# Without a display it uses SDL's offscreen driver (set SDL_VIDEODRIVER to choose another).
set -euo pipefail
build=${1:-build}
runs=${2:-15}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export TARVOLIN_STAMP_FIRST_FRAME=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

measure() {   # name, command...: prints "name median_ms median_kib"
  local name=$1; shift
  local times=() mems=()
  for ((i = 0; i < runs; i++)); do
    local start shown
    start=$(date +%s%N)
    /usr/bin/time -o "$data/time" -f '%M' "$@" >"$data/stamp" 2>/dev/null || true
    shown=$(awk '/^first frame shown at / { print $5 }' "$data/stamp")
    times+=($(( (${shown:-$start} - start) / 1000000 )))
    mems+=("$(tail -n 1 "$data/time")")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  m=$(printf '%s\n' "${mems[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  printf '%-10s %6d ms %8d KiB\n' "$name" "$t" "$m"
  eval "${name}_ms=$t ${name}_kib=$m"
}

measure peer "$build/tarvolin-startup-peer" "$build/assets"
measure tarvolin "$build/tarvolin" --run-for 0 --data "$data"
awk -v a="$tarvolin_ms" -v b="$peer_ms" -v c="$tarvolin_kib" -v d="$peer_kib" \
  'BEGIN { printf "ratio      time %.2f x, memory %.2f x\n", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }'
