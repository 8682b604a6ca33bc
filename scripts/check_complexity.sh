#!/usr/bin/env bash
# Fails when a function of the engine or the game has a cyclomatic complexity above the limit
# (pmccabe's modified count, a switch counting once), and names it; a function past that is a
# sequence of steps that wants its own names. Tests, art, fuzz targets and benchmarks are left
# out: their long tables of cases read best in one place.
#
#   scripts/check_complexity.sh [LIMIT]      (default 45)
set -euo pipefail
cd "$(dirname "$0")/.."
limit="${1:-45}"
if ! command -v pmccabe >/dev/null; then
  echo "check_complexity: pmccabe is missing (TARVOLIN_WITH_CHECKS=1 scripts/deps.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'engine/*.cpp' 'engine/*.h' 'services/*.cpp' 'services/*.h' \
  'levels/*.cpp' 'levels/*.h' 'kitchen/*.cpp' 'kitchen/*.h' 'scenes/*.cpp' 'scenes/*.h' \
  'app/*.cpp' 'app/*.h' 'bot/*.cpp' 'bot/*.h' 'program/*.cpp' 'program/*.h')
over="$(pmccabe "${files[@]}" 2>/dev/null | awk -v limit="$limit" '$1 > limit' | sort -k1 -n -r)"
if [[ -n "$over" ]]; then
  echo "check_complexity: functions above $limit (complexity, statements, first line, lines, where):" >&2
  echo "$over" >&2
  exit 1
fi
echo "check_complexity: ${#files[@]} files, no function above $limit"
