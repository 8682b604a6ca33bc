#!/usr/bin/env bash
# Every figure the benchmarks are judged by, as a ratio to its peer or floor, with the minimum,
# median and maximum over RUNS repetitions taken in one run:
#   the sprite benchmarks against their SDL, SFML and Allegro peers (wall time and main-thread
#   CPU), engine/frame500 against engine/flatloop500, a sprite's cost among 20,000 against among
#   1,000 (engine/sprites20k and engine/sprites1k, time per sprite), the busiest kitchen frame's
#   overdraw and the fragments Mesa's rasteriser shades for it (floor 1 each), headless whole processes as
#   simulated seconds per wall second (level 1, levels 1 to 45), start-up to the first frame shown
#   and peak memory against the start-up peer (which shows the first scene's pictures), and the
#   longest frame against the median frame through the scene changes of a first launch in a
#   window (bench/scene_changes.sh).
#   bench/ratios.sh [BUILD_DIR] [RUNS]
# Each repetition runs every benchmark once in its own process, the engine's and its peers' in
# turn, so that a change of load on the machine falls on both sides of a ratio. A repetition that
# fails (the benchmark's own error is shown) is tried again, up to three times.
# The SFML and Allegro peers need an X display: without DISPLAY the script runs itself under
# xvfb-run. Start-up uses SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$runs"
fi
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
benchmarks=(
  render/small10k peer/sdl_small10k peer/sfml_small10k peer/allegro_small10k
  render/small50k peer/sdl_small50k peer/sfml_small50k peer/allegro_small50k
  engine/frame500 engine/flatloop500 engine/sprites1k engine/sprites20k
  game/busyKitchen45 game/busyKitchen45Gl
)
available=$("$build/tarvolin-bench" --benchmark_list_tests 2>/dev/null | sed 's|/real_time$||')
# One line per repetition in $work/rows: name, repetition, wall, cpu_ms, overdraw, fragments ("-"
# where it has none).
: >"$work/rows"
bench_once() { # name repetition
  local name=$1 rep=$2 attempt
  for attempt in 1 2 3; do
    if "$build/tarvolin-bench" --benchmark_filter="^${name}(/real_time)?\$" --benchmark_format=json \
         >"$work/one.json" 2>"$work/one.err" &&
       grep -q '"run_type": "iteration"' "$work/one.json" &&
       ! grep -q '"error_occurred": true' "$work/one.json"; then
      awk -F'"' -v rep="$rep" '/"name":/ { name = $4; sub(/\/real_time$/, "", name); wall = cpu = od = fr = "-" }
        /"real_time":/ { split($3, v, /[:,]/); wall = v[2] + 0 }
        /"cpu_ms":/ { split($3, v, /[:,]/); cpu = v[2] + 0 }
        /"overdraw":/ { split($3, v, /[:,]/); od = v[2] + 0 }
        /"fragments":/ { split($3, v, /[:,]/); fr = v[2] + 0 }
        /^    }/ { print name, rep, wall, cpu, od, fr }' "$work/one.json" >>"$work/rows"
      return 0
    fi
    {
      echo "ratios: $name, repetition $rep, attempt $attempt failed:"
      grep -h '"error_message"' "$work/one.json" 2>/dev/null | sed 's/^ */  /' || true
      grep -v '^\[info\]' "$work/one.err" | tail -n 5 | sed 's/^/  /' || true
    } >&2
  done
  echo "ratios: $name, repetition $rep left out after three attempts" >&2
}
for ((rep = 1; rep <= runs; ++rep)); do
  for name in "${benchmarks[@]}"; do
    if grep -qx "$name" <<<"$available"; then bench_once "$name" "$rep"; fi
  done
done
pair() { # A B field: A's value over B's, repetition by repetition (where both have one)
  awk -v a="$1" -v b="$2" -v f="$3" -v n="$runs" '{ v[$1 " " $2] = $f }
    END { for (i = 1; i <= n; ++i) if ((a " " i) in v && v[b " " i] > 0) print v[a " " i] / v[b " " i] }' "$work/rows"
}
for n in 10k 50k; do
  for peer in sdl sfml allegro; do
    pair "render/small$n" "peer/${peer}_small$n" 3 | report "small$n / ${peer} wall"
    pair "render/small$n" "peer/${peer}_small$n" 4 | report "small$n / ${peer} cpu_ms"
  done
done
pair engine/frame500 engine/flatloop500 3 | report "frame500 / flatloop500"
pair engine/sprites20k engine/sprites1k 3 | awk '{ print $1 * 1000 / 20000 }' |
  report "sprite among 20k / among 1k"
awk '$1 == "game/busyKitchen45" { print $5 }' "$work/rows" | report "busyKitchen45 overdraw / 1"
# Fragments the rasteriser shaded a frame, in screens (Mesa's counter; the floor is 1).
awk '$1 == "game/busyKitchen45Gl" && $6 != "-" { print $6 }' "$work/rows" | report "busyKitchen45 fragments / 1"

# --- headless whole processes: simulated seconds per wall second ---
factor() { # levels: prints simulated seconds / wall seconds of one whole process
  local start end
  start=$(date +%s%N)
  "$build/tarvolin" --headless --autoplay "$1" >"$work/out" 2>"$work/err" ||
    { echo "ratios: --autoplay $1 exited with status $?:" >&2; tail -n 3 "$work/err" >&2; }
  end=$(date +%s%N)
  awk -v ns=$((end - start)) '/^autoplay:/ { for (i = 1; i <= NF; ++i) if ($(i + 1) == "simulated")
    print $i / (ns / 1e9) }' "$work/out"
}
for ((i = 0; i < runs; ++i)); do factor 1; done | report "headless level 1 x real time"
for ((i = 0; i < runs; ++i)); do factor 1-45; done | report "headless 1-45 x real time"

# --- start-up to the first frame shown and peak memory, paired with the peer ---
# The peer shows the first scene's pictures as the program does; both print when their first
# frame was presented (TARVOLIN_STAMP_FIRST_FRAME=1), and the time is counted from launch to then.
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export TARVOLIN_STAMP_FIRST_FRAME=1
once() { # command...: "milliseconds-to-the-first-frame KiB"
  local start
  start=$(date +%s%N)
  /usr/bin/time -o "$work/time" -f '%M' "$@" >"$work/stamp" 2>/dev/null || true
  awk -v start="$start" '/^first frame shown at / { printf "%.1f", ($5 - start) / 1e6 }' "$work/stamp"
  echo " $(tail -n 1 "$work/time")"
}
for ((i = 0; i < runs; ++i)); do
  read -r pt pm < <(once "$build/tarvolin-startup-peer" "$build/assets")
  read -r at am < <(once "$build/tarvolin" --run-for 0 --data "$work")
  echo "$at $pt $am $pm"
done >"$work/startup"
awk 'NF == 4 && $2 > 0 { print $1 / $2 }' "$work/startup" | report "start-up / peer (time)"
awk 'NF == 4 && $4 > 0 { print $3 / $4 }' "$work/startup" | report "start-up / peer (peak memory)"

# --- scene changes in a window: the longest frame after the first over the median frame ---
for ((i = 0; i < runs; ++i)); do
  SDL_VIDEODRIVER=x11 "$(dirname "$0")/scene_changes.sh" "$build" 1 | awk '/^run / { print $NF }'
done | report "scene changes worst / median frame"
