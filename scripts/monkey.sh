#!/usr/bin/env bash
# The long monkey run: builds the asan preset and runs seeded random gestures, with one to three
# fingers at once, through every scene for a long simulated time, checking the kitchen during and
# after every gesture. A failing seed is printed with the gesture that broke the kitchen; the same
# command with that seed replays it.
#
#   scripts/monkey.sh [SEEDS] [SECONDS]     (default: seeds 1-16, 3600 simulated s each)
#   scripts/monkey.sh 7 600                 one seed
#   JOBS=n runs n seeds at once (default 8)
set -uo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-1-16}"
seconds="${2:-3600}"
jobs="${JOBS:-8}"

cmake --preset asan >/dev/null || exit 2
cmake --build --preset asan --target tarvolin -j "$jobs" >/dev/null || exit 2

if [[ "$seeds" == *-* ]]; then list=$(seq "${seeds%-*}" "${seeds#*-}"); else list="$seeds"; fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for seed in $list; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
    ( ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
        build-asan/tarvolin --monkey "$seed" --monkey-time "$seconds" >"$dir/$seed.out" 2>"$dir/$seed.err"
      echo $? >"$dir/$seed.status" ) &
done
wait

failed=0; gestures=0; checks=0; several=0
for seed in $list; do
    status="$(cat "$dir/$seed.status")"
    line="$(grep '^monkey: [0-9]* gestures' "$dir/$seed.out")"
    gestures=$(( gestures + $(echo "$line" | awk '{print $2}') ))
    checks=$(( checks + $(echo "$line" | awk '{print $4}') ))
    several=$(( several + $(echo "$line" | awk '{print $7}') ))
    if [ "$status" -ne 0 ] || grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error:" "$dir/$seed.err"; then
        failed=$(( failed + 1 ))
        echo "monkey: seed $seed FAILED (exit $status):"
        grep -v '^\[' "$dir/$seed.err" | head -60
    fi
done
echo "monkey: $(echo $list | wc -w) seeds x $seconds simulated s: $gestures gestures ($several with several fingers), $checks kitchen checks, $failed failing seeds"
[ "$failed" -eq 0 ]
