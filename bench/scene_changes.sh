#!/usr/bin/env bash
# Frames at scene changes: a first launch in a window played from bench/scene_changes.replay
# through the privacy notice, the tutorial, the main menu, the loading scene and the selection to
# level 1's kitchen. Each frame's work (input to present, TARVOLIN_FRAME_TIMES) is recorded; the
# script prints, for every run, the median frame, the longest frame after the first one, and
# their ratio, then the ratio's min, median and max over the runs.
#   bench/scene_changes.sh [BUILD_DIR] [RUNS]
# Without a display it runs itself under xvfb-run.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build" "$runs"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ratios=()
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/data" && mkdir "$work/data"
  TARVOLIN_FRAME_TIMES="$work/frames" "$build/tarvolin" --replay "$here/scene_changes.replay" \
    --run-for 6 --data "$work/data" >/dev/null 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
  median=$(awk 'NR > 1 { print $2 }' "$work/frames" | sort -g |
    awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  line=$(awk -v median="$median" 'NR > 1 && $2 > worst { worst = $2; when = $1 }
    END { printf "%d frames, median %.2f ms, worst %.2f ms at %.2f s, ratio %.2f\n", NR - 1, median, worst, when, worst / median }' "$work/frames")
  echo "run $((i + 1)): $line"
  ratios+=("$(awk '{ print $NF }' <<<"$line")")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ a[NR] = $1 }
  END { printf "worst / median frame: min %.2f, median %.2f, max %.2f\n", a[1], a[int((NR + 1) / 2)], a[NR] }'
