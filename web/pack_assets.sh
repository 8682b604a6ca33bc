#!/usr/bin/env bash
# Prepares the generated assets for the browser's download and splits them into two packs.
#   - pictures: quantised to a palette by pngquant where it keeps their quality (kept as they
#     are otherwise), the difference not to be seen on the contact sheet;
#   - the font: only the characters the game draws (printable ASCII), without hinting;
#   - sounds as the generator encoded them.
# Files listed in FIRST_LIST (a path, or a folder ending in /, a line) go to the first packs, the
# rest to the later ones. The pictures (every PNG) come in two sets, the one-pixel set at the
# asset root and the two-pixel set under 2x/, and a device downloads one set only: each stage
# has a pack of the files both sets share and one of each set's pictures:
#   OUT/first  OUT/first-1x  OUT/first-2x    before the first frame
#   OUT/rest   OUT/rest-1x   OUT/rest-2x     after it
#
#   web/pack_assets.sh ASSETS_DIR FIRST_LIST OUT_DIR [JOBS]
set -euo pipefail

if [[ $# -lt 3 ]]; then
  echo "usage: $0 ASSETS_DIR FIRST_LIST OUT_DIR [JOBS]" >&2
  exit 2
fi
src=$(realpath "$1")
list=$2
out=$3
jobs=${4:-2}
for tool in pngquant pyftsubset; do
  if ! command -v "$tool" >/dev/null; then
    echo "pack_assets: '$tool' is missing (TARVOLIN_WITH_WEB=1 scripts/deps.sh installs it)" >&2
    exit 2
  fi
done

work="$out/work"
rm -rf "$out"
mkdir -p "$work" "$out/first" "$out/rest"
cp -a "$src/." "$work/"

# pngquant exits with 98 or 99 when the palette would be larger or worse than allowed: the
# picture then stays as it is.
find "$work" -name '*.png' -print0 |
  xargs -0 -r -P "$jobs" -n 1 sh -c \
    'pngquant --quality=80-100 --speed 4 --strip --skip-if-larger --force --ext .png -- "$0" || [ $? -ge 98 ]'

font="$work/fonts/arial.ttf"
if [[ -f "$font" ]]; then
  pyftsubset "$font" --unicodes=U+0020-007E --no-hinting --output-file="$font.subset" 2>/dev/null
  mv "$font.subset" "$font"
fi

# The split: each listed path or folder moves into the first stage (with its two-pixel twin);
# what is left is the later stage. Then each stage's pictures move to its sets' packs.
mkdir -p "$out/first-2x/2x" "$out/rest-2x"
while IFS= read -r entry || [[ -n "$entry" ]]; do
  [[ -z "$entry" || "$entry" == \#* ]] && continue
  if [[ ! -e "$work/$entry" ]]; then
    echo "pack_assets: '$entry' of $list is not among the assets" >&2
    exit 1
  fi
  mkdir -p "$out/first/$(dirname "$entry")"
  mv "$work/${entry%/}" "$out/first/$(dirname "$entry")/"
  if [[ -e "$work/2x/$entry" ]]; then
    mkdir -p "$out/first-2x/2x/$(dirname "$entry")"
    mv "$work/2x/${entry%/}" "$out/first-2x/2x/$(dirname "$entry")/"
  fi
done < "$list"
if [[ -d "$work/2x" ]]; then
  mv "$work/2x" "$out/rest-2x/2x"
fi
find "$work" -depth -type d -empty -delete
if [[ -d "$work" ]]; then
  cp -a "$work/." "$out/rest/"
  rm -rf "$work"
fi
# The one-pixel pictures leave the shared packs for their set's.
for stage in first rest; do
  (cd "$out/$stage" && find . -name '*.png' -print0) |
    while IFS= read -r -d '' picture; do
      mkdir -p "$out/$stage-1x/$(dirname "$picture")"
      mv "$out/$stage/$picture" "$out/$stage-1x/$picture"
    done
  find "$out/$stage" -depth -mindepth 1 -type d -empty -delete
done
