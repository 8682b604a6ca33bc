#!/usr/bin/env bash
# Prepares the generated assets for the browser's download and splits them into two packs.
#   - pictures: quantised to a palette by pngquant where it keeps their quality (kept as they
#     are otherwise), the difference not to be seen on the contact sheet;
#   - the font: only the characters the game draws (printable ASCII), without hinting;
#   - sounds as the generator encoded them.
# Files listed in FIRST_LIST (a path, or a folder ending in /, a line) go to the first packs, those
# in LOADING_LIST to the loading scene's stage (fetched right after the first frame), the rest to
# the later packs. The pictures (every PNG) come in two sets, the one-pixel set at the asset root
# and the two-pixel set under 2x/, and a device downloads one set only: each stage has a pack of
# the files both sets share and one of each set's pictures:
#   OUT/first    OUT/first-1x  OUT/first-2x   before the first frame
#   OUT/loading                               right after it
#   OUT/rest     OUT/rest-1x   OUT/rest-2x    after that
# The pictures the two-pixel set shows from the one-pixel set (its list 2x/one-pixel.txt) are
# shared files. The loading stage holds shared files only, one pack for both sets.
#
#   web/pack_assets.sh ASSETS_DIR FIRST_LIST LOADING_LIST OUT_DIR [JOBS]
set -euo pipefail

if [[ $# -lt 4 ]]; then
  echo "usage: $0 ASSETS_DIR FIRST_LIST LOADING_LIST OUT_DIR [JOBS]" >&2
  exit 2
fi
src=$(realpath "$1")
first_list=$2
loading_list=$3
out=$4
jobs=${5:-2}
for tool in pngquant pyftsubset; do
  if ! command -v "$tool" >/dev/null; then
    echo "pack_assets: '$tool' is missing (TARVOLIN_WITH_WEB=1 scripts/deps.sh installs it)" >&2
    exit 2
  fi
done

work="$out/work"
rm -rf "$out"
mkdir -p "$work" "$out/first" "$out/loading" "$out/rest"
cp -a "$src/." "$work/"
# Folders left empty by an earlier generation (a picture now kept at one pixel) are not assets.
find "$work" -depth -mindepth 1 -type d -empty -delete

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

# The split: each listed path or folder moves into its stage (with its two-pixel twin); what is
# left is the later stage. Then each stage's pictures move to its sets' packs. The loading list
# comes first: its folders may lie inside the first list's.
mkdir -p "$out/first-2x/2x" "$out/rest-2x"
split_stage() { # LIST STAGE
  local entry
  while IFS= read -r entry || [[ -n "$entry" ]]; do
    [[ -z "$entry" || "$entry" == \#* ]] && continue
    if [[ ! -e "$work/$entry" ]]; then
      echo "pack_assets: '$entry' of $1 is not among the assets" >&2
      exit 1
    fi
    mkdir -p "$out/$2/$(dirname "$entry")"
    mv "$work/${entry%/}" "$out/$2/$(dirname "$entry")/"
    if [[ -e "$work/2x/$entry" ]]; then
      mkdir -p "$out/$2-2x/2x/$(dirname "$entry")"
      mv "$work/2x/${entry%/}" "$out/$2-2x/2x/$(dirname "$entry")/"
    fi
  done < "$1"
}
split_stage "$loading_list" loading
split_stage "$first_list" first
if [[ -d "$out/loading-2x" ]]; then
  echo "pack_assets: the loading stage has two-pixel pictures (the files of $loading_list must be" \
       "shared: one pixel a point in both sets, listed in 2x/one-pixel.txt)" >&2
  exit 1
fi
if [[ -d "$work/2x" ]]; then
  mv "$work/2x" "$out/rest-2x/2x"
fi
find "$work" -depth -type d -empty -delete
if [[ -d "$work" ]]; then
  cp -a "$work/." "$out/rest/"
  rm -rf "$work"
fi
# The one-pixel pictures leave the shared packs for their set's, but for those the two-pixel set
# shows too (a path, or a folder ending in /, a line of its list).
one_pixel=()
if [[ -f "$src/2x/one-pixel.txt" ]]; then
  while IFS= read -r entry || [[ -n "$entry" ]]; do
    [[ -z "$entry" || "$entry" == \#* ]] && continue
    one_pixel+=("$entry")
  done < "$src/2x/one-pixel.txt"
fi
shown_by_both() {
  local entry
  for entry in "${one_pixel[@]}"; do
    if [[ "$entry" == */ ]]; then
      [[ "$1" == "$entry"* ]] && return 0
    else
      [[ "$1" == "$entry" ]] && return 0
    fi
  done
  return 1
}
for stage in first loading rest; do
  (cd "$out/$stage" && find . -name '*.png' -print0) |
    while IFS= read -r -d '' picture; do
      picture=${picture#./}
      shown_by_both "$picture" && continue
      if [[ "$stage" == loading ]]; then
        echo "pack_assets: '$picture' of the loading stage is not one pixel a point in both sets" >&2
        exit 1
      fi
      mkdir -p "$out/$stage-1x/$(dirname "$picture")"
      mv "$out/$stage/$picture" "$out/$stage-1x/$picture"
    done
  find "$out/$stage" -depth -mindepth 1 -type d -empty -delete
done
