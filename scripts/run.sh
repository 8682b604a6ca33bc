#!/usr/bin/env bash
# Installs what is missing, builds the game (not its tests and benchmarks) and starts it.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target tarvolin
exec ./build/tarvolin "$@"
