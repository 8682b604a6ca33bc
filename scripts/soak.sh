#!/usr/bin/env bash
# Soak: builds the asan preset (address and undefined-behaviour sanitizers) and lets the bot play
# levels 1 to 45 in one launch through the real scene flow: privacy notice, tutorial, main menu,
# loading, level selection, the level, loading, the result scene, next. Reports the memory after
# level 1 and after the last level and LeakSanitizer's verdict at exit.
#
#   scripts/soak.sh [LAST_LEVEL]     (default 45; JOBS=n for the build)
#
# Fails when the program crashes or reports a sanitizer error, when a level cannot be won, when
# LeakSanitizer finds a leak, or when the heap in use after the last level is more than 5% above
# the heap in use after level 1. (Resident memory under the sanitizer also holds up to 256 MB of
# freed blocks in quarantine, so it is reported but not judged.)
set -uo pipefail
cd "$(dirname "$0")/.."
last="${1:-45}"

cmake --preset asan >/dev/null || exit 2
cmake --build --preset asan --target tarvolin -j "${JOBS:-8}" >/dev/null || exit 2

out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
start=$(date +%s)
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
    build-asan/tarvolin --autoplay "1-${last}" --flow >"$out" 2>"$err"
status=$?
elapsed=$(( $(date +%s) - start ))

grep -E '^level |^  memory|^autoplay' "$out"
memory_of() {   # level, field (VmRSS or "heap in use")
    grep -E "^  memory after level $1:" "$out" | tail -1 | sed -E "s/.*$2 ([0-9]+) kB.*/\1/"
}
rss_first="$(memory_of 1 VmRSS)"; rss_last="$(memory_of "$last" VmRSS)"
heap_first="$(memory_of 1 'heap in use')"; heap_last="$(memory_of "$last" 'heap in use')"

echo
echo "soak: levels 1 to $last in one launch under the sanitizers, ${elapsed} s wall, exit status $status"
failed=0
if [ "$status" -ne 0 ]; then
    echo "soak: the program failed:"; grep -v '^\[debug\]' "$err" | tail -40
    failed=1
fi
if grep -q "ERROR: AddressSanitizer\|runtime error:" "$err"; then
    echo "soak: sanitizer errors:"; grep -A20 "ERROR: AddressSanitizer\|runtime error:" "$err" | head -60
    failed=1
fi
if grep -q "ERROR: LeakSanitizer" "$err"; then
    echo "soak: LeakSanitizer: leaks found"; grep -A12 "ERROR: LeakSanitizer" "$err" | head -40
    failed=1
else
    echo "soak: LeakSanitizer: no leaks at exit"
fi
if [ -n "$rss_first" ] && [ -n "$rss_last" ] && [ -n "$heap_first" ] && [ -n "$heap_last" ]; then
    echo "soak: after level 1: VmRSS $rss_first kB, heap in use $heap_first kB"
    echo "soak: after level $last: VmRSS $rss_last kB, heap in use $heap_last kB"
    growth=$(awk -v a="$heap_first" -v b="$heap_last" 'BEGIN { printf "%.1f", (b - a) * 100.0 / a }')
    echo "soak: heap in use grew by ${growth}% (allowed: 5%)"
    if awk -v g="$growth" 'BEGIN { exit !(g > 5.0) }'; then failed=1; fi
else
    echo "soak: no memory figures for level 1 and level $last"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit "$failed"
