#!/usr/bin/env bash
# The contact sheet of the generated mobiles of seeds 1 to 16: each design written by
# generate_design, drawn by the Linux program at 960x720 in the default view after 12
# simulated seconds (a fixed wind, no lens flare), then put together four by four.
#   tools/make_generated_contact_sheet.sh [BINARY_DIR] [OUTPUT]
# Defaults: build/linux/bin and docs/generated-contact-sheet.jpg.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${1:-$root/build/linux/bin}
output=${2:-$root/docs/generated-contact-sheet.jpg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The stored settings of whoever runs it stay out of the pictures.
export XDG_CONFIG_HOME="$work/config"

tiles=()
for seed in $(seq 1 16); do
  "$bin/generate_design" "$seed" >"$work/$seed.mobile"
  shapes=$(grep -c '^\[shape\.' "$work/$seed.mobile")
  "$bin/quillmar-mobiles" --defaults --design "$work/$seed.mobile" --render "$work/$seed.png" \
    --size 960x720 --seconds 12 --seed 2026 --has-lensflare no --is-blinding-active no >/dev/null
  tiles+=(-label "seed $seed, $shapes shapes" "$work/$seed.png")
done
montage "${tiles[@]}" -tile 4x4 -geometry 480x360+5+5 -background '#202020' -fill '#e0e0e0' \
  -font DejaVu-Sans -pointsize 16 -quality 88 "$output"
echo "wrote $output"
