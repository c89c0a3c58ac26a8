#!/usr/bin/env bash
# The contact sheet of the four models on the three backgrounds: each picture drawn by the
# Linux program at 1920x1080 after 12 simulated seconds (a fixed wind), then put together.
#   tools/make_contact_sheet.sh [PROGRAM] [OUTPUT]
# Defaults: build/linux/bin/quillmar-mobiles and docs/contact-sheet.jpg.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/linux/bin/quillmar-mobiles}
output=${2:-$root/docs/contact-sheet.jpg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The stored settings of whoever runs it stay out of the pictures.
export XDG_CONFIG_HOME="$work/config"

tiles=()
for model in Calvane Pellar Stellor Ondrel; do
  for style in monochrome bgimage skybox; do
    picture="$work/$model-$style.png"
    "$program" --render "$picture" --model "$model" --environment-style "$style" \
      --backcolor '#1c2330' --size 1920x1080 --seconds 12 --seed 2026 >/dev/null
    tiles+=(-label "$model, $style" "$picture")
  done
done
montage "${tiles[@]}" -tile 3x4 -geometry 640x360+6+6 -background '#202020' -fill '#e0e0e0' \
  -font DejaVu-Sans -pointsize 18 -quality 88 "$output"
echo "wrote $output"
