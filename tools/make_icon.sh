#!/usr/bin/env bash
# Makes the Windows icon src/shell/windows/QuillmarMobiles.ico from the logo
# content/Pictures/Logo.png (tools/help/make_help.sh draws it): the hanging mobile on the
# logo's left, on a white tile with rounded corners, at 16, 24, 32, 48, 64, 128 and 256
# pixels. The sizes up to 128 are stored as bitmaps with an alpha channel, which every
# Windows reads; 256 as PNG, as Windows stores its large icons.
#
#   tools/make_icon.sh [OUT.ico]     (default: src/shell/windows/QuillmarMobiles.ico)
#
# Needs ImageMagick (convert) and icotool (Debian package icoutils); scripts/setup
# installs both.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
logo=$root/content/Pictures/Logo.png
out=${1:-$root/src/shell/windows/QuillmarMobiles.ico}
sizes=(16 24 32 48 64 128 256)

for tool in convert icotool; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool is missing (scripts/setup installs it)" >&2
    exit 2
  }
done
[ -f "$logo" ] || { echo "$0: no logo at $logo (tools/help/make_help.sh makes it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mobile: the left 120 x 120 pixels of the logo, trimmed of their white border, centred
# on a white square a little larger than it, whose corners are cut round.
convert "$logo" -crop 120x120+0+0 +repage -fuzz 2% -trim +repage \
  -background white -gravity center -extent 112x112 "$work/mobile.png"
convert -size 112x112 xc:none -fill white -draw 'roundrectangle 0,0 111,111 18,18' "$work/mask.png"
convert "$work/mobile.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \
  -define png:color-type=6 "$work/tile.png"

args=()
for size in "${sizes[@]}"; do
  convert "$work/tile.png" -filter Lanczos -resize "${size}x${size}" -strip \
    -define png:color-type=6 "$work/icon-$size.png"
  if [ "$size" -ge 256 ]; then
    args+=(-r "$work/icon-$size.png")
  else
    args+=("$work/icon-$size.png")
  fi
done
mkdir -p "$(dirname "$out")"
icotool -c -o "$out" "${args[@]}"
echo "icon $out ($(icotool -l "$out" | wc -l) pictures)"
