#!/usr/bin/env bash
# Installs what is missing, builds the default preset and starts the game.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
exec ./build/tarvolin "$@"
