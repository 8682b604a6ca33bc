#!/usr/bin/env bash
# Measures the browser build, for the numbers the web build is held to: the download (raw and
# gzipped, per file and per pack), the first frame over slow links (Chromium's network
# emulation, gzip from the server), the code against Emscripten's smallest WebGL sample built
# here with the same emcc, frame pacing (p99 over median frame interval) over a minute of a
# kitchen level against the same sample, and the busiest level on a phone (844 x 390, the CPU
# throttled 4 times) against a page that draws 300 textured quads (web/test/quads): main-thread
# work a frame and the p99 frame interval, in one browser run. Reports; asserts nothing.
#
#   scripts/web-figures.sh [BUILD_FOLDER ...]   (default: build-web; several are compared)
# Build the folders first (scripts/web.sh --build-only). FIGURES_PACING_SECONDS=60 sets the
# pacing run's length; FIGURES_PHONE_SECONDS=15, FIGURES_PHONE_ROUNDS=5 (the page and each level
# in turn, the ratios given as min / median / max over the rounds), FIGURES_PHONE_THROTTLING=4 and
# FIGURES_PHONE_LEVEL=45 the phone's; FIGURES_ONLY_PHONE=1 measures the phone alone.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=("$@")
[[ ${#folders[@]} -eq 0 ]] && folders=(build-web)

# The sample, built with its own CMake project as Emscripten ships it (minimal runtime, Closure,
# -Oz). Emscripten's HTML minifier is missing from Debian's package; the unminified page it wrote
# first serves as well for running it.
sample_src=/usr/share/emscripten/tests/minimal_webgl
sample=build-web/sample
closure="$PWD/web/tools/node_modules/.bin/google-closure-compiler"
if [[ ${FIGURES_ONLY_PHONE:-} != 1 ]] && [[ ! -f "$sample/minimal_webgl.wasm" || ! -f "$sample/minimal_webgl.js" ]]; then
  mkdir -p "$sample"
  emcmake cmake -S "$sample_src" -B "$sample" -G Ninja >/dev/null
  NODE_PATH=/usr/share/nodejs EM_CLOSURE_COMPILER="$closure" cmake --build "$sample" >/dev/null 2>&1 || true
  if [[ ! -f "$sample/minimal_webgl.wasm" || ! -f "$sample/minimal_webgl.js" ]]; then
    echo "web-figures: the sample did not build in $sample" >&2
    exit 1
  fi
fi
(cd web/test && [[ -d node_modules/playwright-core ]] || npm ci --no-audit --no-fund --loglevel=error)
node web/test/figures.mjs "$sample" "${folders[@]}"
