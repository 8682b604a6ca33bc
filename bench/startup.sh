#!/usr/bin/env bash
# Start-up of the program against the start-up peer (a minimal SDL2 and GL ES program that
# presents one frame): wall time from process start to its exit right after the first presented
# frame, and peak memory (maximum resident set), median of RUNS runs each.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# Without a display it uses SDL's offscreen driver (set SDL_VIDEODRIVER to choose another).
set -euo pipefail
build=${1:-build}
runs=${2:-15}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

measure() {   # name, command...: prints "name median_ms median_kib"
  local name=$1; shift
  local times=() mems=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$data/time" -f '%M' "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    mems+=("$(tail -n 1 "$data/time")")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  m=$(printf '%s\n' "${mems[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  printf '%-10s %6d ms %8d KiB\n' "$name" "$t" "$m"
  eval "${name}_ms=$t ${name}_kib=$m"
}

measure peer "$build/tarvolin-startup-peer"
measure tarvolin "$build/tarvolin" --run-for 0 --data "$data"
awk -v a="$tarvolin_ms" -v b="$peer_ms" -v c="$tarvolin_kib" -v d="$peer_kib" \
  'BEGIN { printf "ratio      time %.2f x, memory %.2f x\n", (b > 0 ? a / b : 0), (d > 0 ? c / d : 0) }'
