#!/usr/bin/env bash
# Soak: builds the asan preset (address and undefined-behaviour sanitizers) and lets the bot play
# levels 1 to 45 in one launch through the real scene flow: privacy notice, tutorial, main menu,
# loading, level selection, the level, loading, the result scene, next. Reports the memory after
# level 1 and after the last level and LeakSanitizer's verdict at exit.
#
#   scripts/soak.sh [LAST_LEVEL]     (default 45; JOBS=n for the build)
#
# Fails when the program crashes or reports a sanitizer error, when a level cannot be won, when
# LeakSanitizer finds a leak, or when memory after the last level is more than 5% above memory
# after level 1: the heap in use (the allocator's count of live blocks) in the main run, and the
# resident memory (VmRSS) in a second run with the sanitizer's quarantine off. (With it on,
# resident memory also holds up to 256 MB of freed blocks kept back to catch late uses.)
set -uo pipefail
cd "$(dirname "$0")/.."
last="${1:-45}"

cmake --preset asan >/dev/null || exit 2
cmake --build --preset asan --target tarvolin -j "${JOBS:-8}" >/dev/null || exit 2

out="$(mktemp)"
err="$(mktemp)"
rss_out="$(mktemp)"
trap 'rm -f "$out" "$err" "$rss_out"' EXIT
start=$(date +%s)
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
    build-asan/tarvolin --autoplay "1-${last}" --flow >"$out" 2>"$err"
status=$?
elapsed=$(( $(date +%s) - start ))
ASAN_OPTIONS="quarantine_size_mb=0:detect_leaks=0" build-asan/tarvolin --autoplay "1-${last}" --flow >"$rss_out" 2>/dev/null

grep -E '^level |^  memory|^autoplay' "$out"
memory_of() {   # file, level, field (VmRSS or "heap in use")
    grep -E "^  memory after level $2:" "$1" | tail -1 | sed -E "s/.*$3 ([0-9]+) kB.*/\1/"
}
growth_of() {   # first, last
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 100.0 / a }'
}
heap_first="$(memory_of "$out" 1 'heap in use')"; heap_last="$(memory_of "$out" "$last" 'heap in use')"
rss_first="$(memory_of "$out" 1 VmRSS)"; rss_last="$(memory_of "$out" "$last" VmRSS)"
own_first="$(memory_of "$rss_out" 1 VmRSS)"; own_last="$(memory_of "$rss_out" "$last" VmRSS)"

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
judge() {   # what, first, last
    if [ -z "$2" ] || [ -z "$3" ]; then
        echo "soak: no figures of $1 for level 1 and level $last"
        failed=1
        return
    fi
    local growth; growth="$(growth_of "$2" "$3")"
    echo "soak: $1: $2 kB after level 1, $3 kB after level $last: ${growth}% (allowed: 5%)"
    if awk -v g="$growth" 'BEGIN { exit !(g > 5.0) }'; then failed=1; fi
}
echo "soak: VmRSS with the quarantine: $rss_first kB after level 1, $rss_last kB after level $last (not judged)"
judge "heap in use" "$heap_first" "$heap_last"
judge "VmRSS without the quarantine" "$own_first" "$own_last"
[ "$failed" -eq 0 ] && echo "soak: passed" || echo "soak: FAILED"
exit "$failed"
