#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tarvolin need,
# but only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache python3
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libcli11-dev
  libcairo2-dev libmp3lame-dev fonts-liberation2 espeak-ng
  fonts-urw-base35
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth desktop-file-utils
)
if [[ "${TARVOLIN_WITH_PEERS:-0}" == 1 ]]; then
  packages+=(libsfml-dev liballegro5-dev)
fi
if [[ "${TARVOLIN_WITH_FUZZ:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
# CI's source checks and its clang build: clang-format, clang-tidy and clang, all version 14, and
# pmccabe for the complexity check.
if [[ "${TARVOLIN_WITH_CHECKS:-0}" == 1 ]]; then
  packages+=(clang clang-format clang-tidy pmccabe)
fi
# The browser build and its test: Emscripten, pngquant and fonttools for the download's pictures
# and font, and Chromium for Playwright to drive (npm brings playwright-core and the Closure
# Compiler with the npm of the machine's Node.js, see scripts/web.sh).
if [[ "${TARVOLIN_WITH_WEB:-0}" == 1 ]]; then
  packages+=(emscripten pngquant fonttools chromium nodejs)
  # Debian's nodejs comes without npm; one installed otherwise (nvm, NodeSource) has its own.
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
# Another apt-get or an unattended upgrade may hold the package lock: wait for it (up to ten
# minutes) instead of failing at once.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
