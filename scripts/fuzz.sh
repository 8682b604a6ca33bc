#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang) and runs each for SECONDS (default 20)
# on a scratch copy of its seed corpus in fuzz/corpus/, all at once. Prints each target's
# executions; fails when any target finds a crash, a leak, a sanitizer report or a hang, and
# keeps the input that did it in build-fuzz/fuzz/findings/.
#
#   scripts/fuzz.sh            every target, 20 s each
#   scripts/fuzz.sh 600        a longer run
#   scripts/fuzz.sh 60 fuzz_plist fuzz_image    only these targets
#
# TARVOLIN_FUZZ_SEED=N fixes libFuzzer's seed (CI does, so that its short run explores the same
# inputs every time); unset, each run explores afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
  echo "usage: $0 [SECONDS] [TARGET...]" >&2
  exit 2
fi
all_targets=(fuzz_plist fuzz_sprite_sheet fuzz_particles fuzz_image fuzz_font fuzz_store fuzz_replay)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
declare -A dictionaries=(
  [fuzz_plist]=plist [fuzz_sprite_sheet]=sprite_sheet [fuzz_particles]=particles
  [fuzz_image]=image [fuzz_font]=font [fuzz_store]=store [fuzz_replay]=replay
)
for t in "${targets[@]}"; do
  if [[ -z "${dictionaries[$t]:-}" ]]; then
    echo "unknown fuzz target '$t' (known: ${all_targets[*]})" >&2
    exit 2
  fi
done

TARVOLIN_WITH_FUZZ=1 ./scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"

bin=build-fuzz/fuzz
findings="$bin/findings"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tarvolin-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t" "$findings/$t"
  cp fuzz/corpus/"$t"/* "$scratch/$t/"
  # Leak checking stays on; a slow input (over 10 s) counts as a finding too.
  "$bin/$t" "$scratch/$t" -max_total_time="$seconds" -seed="${TARVOLIN_FUZZ_SEED:-0}" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -dict="fuzz/dict/${dictionaries[$t]}.dict" -artifact_prefix="$findings/$t/" \
    >"$scratch/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=()
printf '%-20s %14s %8s  %s\n' target executions corpus result
for t in "${targets[@]}"; do
  status=0
  wait "${pids[$t]}" || status=$?
  executions="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$t.log" | grep -o '[0-9]*$' | tail -1)"
  units="$(ls "$scratch/$t" | wc -l)"
  if [[ $status -eq 0 ]]; then
    printf '%-20s %14s %8s  %s\n' "$t" "${executions:-?}" "$units" ok
  else
    printf '%-20s %14s %8s  %s\n' "$t" "${executions:-?}" "$units" "FAILED (exit $status)"
    failed+=("$t")
  fi
done

for t in "${failed[@]}"; do
  echo
  echo "=== $t: the end of its log ==="
  grep -v '^#[0-9]' "$scratch/$t.log" | tail -60
  echo "=== the input is kept in $findings/$t/; replay it with: $bin/$t FILE"
done
[[ ${#failed[@]} -eq 0 ]]
