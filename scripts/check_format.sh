#!/usr/bin/env bash
# Fails when a tracked C++ file differs from .clang-format, listing each difference
# (clang-format -i FILE fixes one). Uses Debian's clang-format 14, the version the tree is kept in.
#
#   scripts/check_format.sh            every tracked C++ file
#   scripts/check_format.sh FILE...    only these
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [[ -z "$format" ]]; then
  echo "check_format: clang-format is missing (TARVOLIN_WITH_CHECKS=1 scripts/deps.sh installs it)" >&2
  exit 2
fi
if [[ $# -gt 0 ]]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cc' '*.cpp')
fi
if "$format" --dry-run --Werror "${files[@]}"; then
  echo "check_format: ${#files[@]} files, all formatted"
else
  echo "check_format: files above differ from .clang-format; run clang-format -i on them" >&2
  exit 1
fi
