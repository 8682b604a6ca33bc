#!/usr/bin/env bash
# Every figure the benchmarks are judged by, as a ratio to its peer or floor, with the minimum,
# median and maximum over RUNS repetitions taken in one run:
#   the sprite benchmarks against their SDL and SFML peers (wall time and main-thread CPU),
#   engine/frame500 against engine/flatloop500, the busiest kitchen frame's overdraw (floor 1),
#   headless whole processes as simulated seconds per wall second (level 1, levels 1 to 45),
#   start-up to the first frame and peak memory against the start-up peer.
#   bench/ratios.sh [BUILD_DIR] [RUNS]
# The SFML peer needs an X display: without DISPLAY the script runs the benchmarks under
# xvfb-run. Start-up uses SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# min, median and max of the numbers on standard input, one per line
spread() {
  sort -g | awk '{ a[NR] = $1 } END {
    if (NR == 0) { print "(none)"; exit }
    printf "%.3f %.3f %.3f", a[1], (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR] }'
}
report() { printf '%-34s %s\n' "$1" "$(spread)"; }

echo "ratio                              min median max   (${runs} runs)"

# --- benchmarks ---
run_bench=("$build/tarvolin-bench")
[[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null && run_bench=(xvfb-run -a "${run_bench[@]}")
"${run_bench[@]}" --benchmark_filter='^(render/small|peer/|engine/frame500$|engine/flatloop500|game/busyKitchen45)' \
  --benchmark_repetitions="$runs" --benchmark_format=json >"$work/bench.json" 2>/dev/null
# One line per repetition: name, repetition, wall, cpu_ms, overdraw ("-" where it has none).
awk -F'"' '/"name":/ { name = $4; sub(/\/real_time$/, "", name); wall = cpu = od = "-"; kind = "" }
  /"run_type":/ { kind = $4 }
  /"real_time":/ { split($3, v, /[:,]/); wall = v[2] + 0 }
  /"cpu_ms":/ { split($3, v, /[:,]/); cpu = v[2] + 0 }
  /"overdraw":/ { split($3, v, /[:,]/); od = v[2] + 0 }
  /^    }/ { if (kind == "iteration") print name, ++rep[name], wall, cpu, od }' \
  "$work/bench.json" >"$work/rows"
pair() { # A B field: A's value over B's, repetition by repetition
  awk -v a="$1" -v b="$2" -v f="$3" '{ v[$1 " " $2] = $f }
    END { for (i = 1; (a " " i) in v; ++i) if (v[b " " i] > 0) print v[a " " i] / v[b " " i] }' "$work/rows"
}
for n in 10k 50k; do
  for peer in sdl sfml; do
    pair "render/small$n" "peer/${peer}_small$n" 3 | report "small$n / ${peer} wall"
    pair "render/small$n" "peer/${peer}_small$n" 4 | report "small$n / ${peer} cpu_ms"
  done
done
pair engine/frame500 engine/flatloop500 3 | report "frame500 / flatloop500"
awk '$1 == "game/busyKitchen45" { print $5 }' "$work/rows" | report "busyKitchen45 overdraw / 1"

# --- headless whole processes: simulated seconds per wall second ---
factor() { # levels: prints simulated seconds / wall seconds of one whole process
  local start end
  start=$(date +%s%N)
  "$build/tarvolin" --headless --autoplay "$1" >"$work/out" 2>/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) '/^autoplay:/ { for (i = 1; i <= NF; ++i) if ($(i + 1) == "simulated")
    print $i / (ns / 1e9) }' "$work/out"
}
for ((i = 0; i < runs; ++i)); do factor 1; done | report "headless level 1 x real time"
for ((i = 0; i < runs; ++i)); do factor 1-45; done | report "headless 1-45 x real time"

# --- start-up to the first frame and peak memory, paired with the peer ---
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
once() { # command...: "milliseconds KiB"
  local start end
  start=$(date +%s%N)
  /usr/bin/time -o "$work/time" -f '%M' "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(tail -n 1 "$work/time")"
}
for ((i = 0; i < runs; ++i)); do
  read -r pt pm < <(once "$build/tarvolin-startup-peer")
  read -r at am < <(once "$build/tarvolin" --run-for 0 --data "$work")
  echo "$at $pt $am $pm"
done >"$work/startup"
awk '$2 > 0 { print $1 / $2 }' "$work/startup" | report "start-up / peer (time)"
awk '$4 > 0 { print $3 / $4 }' "$work/startup" | report "start-up / peer (peak memory)"
