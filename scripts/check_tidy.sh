#!/usr/bin/env bash
# Runs clang-tidy's bug-finding checks (.clang-tidy) over the engine's and the game's own .cpp
# files, in parallel, against a build's compile_commands.json; fails on any finding.
#
#   scripts/check_tidy.sh [BUILD_DIR]      (default: build, the default preset's)
#   JOBS=n sets the parallel jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [[ -z "$tidy" ]]; then
  echo "check_tidy: clang-tidy is missing (TARVOLIN_WITH_CHECKS=1 scripts/deps.sh installs it)" >&2
  exit 2
fi
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "check_tidy: no $build/compile_commands.json; configure first (cmake --preset default)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'engine/*.cpp' 'services/*.cpp' 'levels/*.cpp' 'kitchen/*.cpp' \
  'scenes/*.cpp' 'app/*.cpp' 'bot/*.cpp' 'program/*.cpp' |
  while read -r f; do grep -q "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"; done)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# GCC's own warning flags in the compile commands mean nothing to clang; it is told to let them be.
status=0
printf '%s\n' "${files[@]}" |
  xargs -P "${JOBS:-$(nproc)}" -n 4 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
    >"$log" 2>&1 || status=$?
grep -v '^[0-9]* warnings\? generated\.$\|^Suppressed [0-9]* warnings\|^Use -header-filter\|^[0-9]* warnings\? treated as errors$\|^Error while processing' "$log" || true
if [[ $status -ne 0 ]]; then
  echo "check_tidy: findings above in ${#files[@]} files" >&2
  exit 1
fi
echo "check_tidy: ${#files[@]} files, no findings"
