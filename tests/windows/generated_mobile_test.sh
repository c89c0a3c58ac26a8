#!/usr/bin/env bash
# The options window of the Windows module under Wine with "Generated" chosen, used as a user
# uses it: the seed is shown ("today's" for the stored 0) and its buttons lie in the footer
# between Close and Help, so that no page scrolls; "Another" shows a new seed and a new mobile
# in the preview at once, "Daily" (by its access key) goes back to the day's mobile, "Keep"
# writes the shown mobile into the user's designs folder and chooses it, and closing stores the
# choice. A stored design that cannot be read is told in a box as the window opens, and its
# choice stays stored. Last, a picture of the window with Generated chosen in each language.
# The window is read from outside by DIALOG_PROBE, message boxes by MESSAGE_BOXES, the preview
# compared in screenshots, the settings read back from Wine's registry.
#   generated_mobile_test.sh STATE_DIR MODULE DIALOG_PROBE OUT_DIR MESSAGE_BOXES
set -uo pipefail
state=$1
module=$2
probe_program=$3
out=$4
message_boxes=$5

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

key='HKCU\Software\ardyn\QuillmarScreensaver'
stored() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name { $1 = ""; sub(/^ +/, ""); print }'
}

# The user's designs folder in the prefix, as this system names it.
app_data=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
designs=$(winepath -u "$app_data\\Quillmar Mobiles\\Designs" 2>/dev/null)
[ -n "$designs" ] || { echo "FAIL - no %APPDATA% in the prefix" >&2; exit 1; }

# What the other tests of this prefix find is put back at the end: the user's settings, and no
# designs of this test's.
saved_settings="$out/saved-settings.reg"
have_settings=0
if wine reg export "$key" "$(winepath -w "$saved_settings")" /y >/dev/null 2>&1; then
  have_settings=1
fi
designs_before=$(ls "$designs" 2>/dev/null)

options=
stop_options() {
  if [ -n "$options" ] && kill -0 "$options" 2>/dev/null; then
    kill "$options" 2>/dev/null
    wait_gone "$options" 10 || kill -9 "$options" 2>/dev/null
  fi
  [ -n "$options" ] && wait "$options" 2>/dev/null
  options=
  return 0
}
restore() {
  stop_options
  wine reg delete "$key" /f >/dev/null 2>&1
  if [ "$have_settings" -eq 1 ]; then
    wine reg import "$(winepath -w "$saved_settings")" >/dev/null 2>&1
  fi
  for file in "$designs"/Generated*.mobile "$designs"/Broken.mobile; do
    [ -e "$file" ] || continue
    grep -qxF "$(basename "$file")" <<<"$designs_before" || rm -f "$file"
  done
}
trap restore EXIT

# The probe's lines (see dialog_probe.cpp).
probe_file="$out/probe.txt"
view=
probe() {
  rm -f "$probe_file"
  wine "$probe_program" "$(winepath -w "$probe_file")" >/dev/null 2>&1 || return 1
  view=$(tr -d '\r' <"$probe_file")
}
control() {
  awk -F'\t' -v class="$1" -v text="$2" '$4 == class && $5 == text { print; exit }' <<<"$view"
}
# The visible static text that starts with $1.
label_starting() {
  awk -F'\t' -v start="$1" '$4 == "Static" && $10 == 1 && index($5, start) == 1 { print $5; exit }' <<<"$view"
}
visible() { [ "$(cut -f10 <<<"$1")" = 1 ]; }
enabled() { grep -q 'enabled=1' <<<"$(cut -f11 <<<"$1")"; }
not_enabled() { ! enabled "$1"; }
# The shown windows with a scroll bar of their own, but for lists and texts, which scroll.
scrolling_pages() {
  awk -F'\t' '$10 == 1 && $11 ~ /vscroll=1/ && $4 != "ComboBox" && $4 != "ListBox" && $4 != "Edit"' \
    <<<"$view"
}
no_page_scrolls() { [ -z "$(scrolling_pages)" ]; }
# The lines $@ lie in a row from the left, each ending before the next begins.
in_a_row() {
  local right=-1 line
  for line in "$@"; do
    [ "$(cut -f6 <<<"$line")" -ge "$right" ] || return 1
    right=$(cut -f8 <<<"$line")
  done
}
not_visible_seed_row() { ! visible "$(control Button '&Keep')"; }
mobile_list() {
  awk -F'\t' '$4 == "ComboBox" && $11 ~ /items=Calvane\|/ { print; exit }' <<<"$view"
}
selected_item() { cut -f11 <<<"$1" | sed -n 's/.* item=\(.*\) items=.*/\1/p'; }
centre_of() { awk -F'\t' '{ print int(($6 + $8) / 2), int(($7 + $9) / 2) }' <<<"$1"; }
click() {
  # shellcheck disable=SC2046
  xdotool mousemove $(centre_of "$1") click 1
}

start_options() {
  wine "$module" /c >>"$out/module.log" 2>&1 &
  options=$!
  wait_for_window
}
wait_for_window() {
  for _ in $(seq 300); do
    probe && [ -n "$(control QuillmarMobilesGLWindow glViewer)" ] && return 0
    kill -0 "$options" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
preview_shot() {
  local viewer left top right bottom
  viewer=$(control QuillmarMobilesGLWindow glViewer)
  read -r left top right bottom < <(cut -f6-9 <<<"$viewer")
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$1.png"
}
pixels_changed() {
  compare -metric AE -fuzz 10% "$out/$1.png" "$out/$2.png" null: 2>&1 | awk '{ print int($1 + 0) }'
}
window_shot() {
  probe || return 1
  local x y width height
  read -r x y width height < <(awk -F'\t' '$1 == "window" { print $6, $7, $4, $5 }' <<<"$view")
  import -window root -crop "$((width + 16))x$((height + 48))+$((x - 8))+$((y - 40))" +repage \
    "$out/$1"
}

# A still camera, no wind and a plain background: the preview changes with the mobile only.
wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key" /v Language /d English /f >/dev/null 2>&1
wine reg add "$key" /v MobileModel /t REG_DWORD /d 4 /f >/dev/null 2>&1
wine reg add "$key" /v MobileSeed /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v EnvironmentStyle /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v ViewRotation /t REG_BINARY /d 00000000 /f >/dev/null 2>&1
wine reg add "$key" /v WindStrength /t REG_BINARY /d cdcccc3d /f >/dev/null 2>&1

check "/c shows the options window" start_options
sleep 3
probe
list=$(mobile_list)
check "the list of mobiles chooses Generated ($(selected_item "$list"))" \
  test "$(selected_item "$list")" = Generated
check "the list holds the shipped designs after Generated" \
  grep -q 'items=Calvane|Pellar|Stellor|Ondrel|Generated|Harbour|Orchard|Rings' <<<"$list"
check "the seed reads \"Seed: today's\" ($(label_starting 'Seed:'))" \
  test "$(label_starting 'Seed:')" = "Seed: today's"
another=$(control Button 'Anot&her')
keep=$(control Button '&Keep')
daily=$(control Button '&Daily')
check "Another is shown" visible "$another"
check "Keep is shown" visible "$keep"
check "Daily is shown" visible "$daily"
check "Daily is not enabled for the day's mobile" not_enabled "$daily"
check "the footer holds Close, Another, Keep, Daily and Help side by side" \
  in_a_row "$(control Button 'Cl&ose')" "$another" "$keep" "$daily" "$(control Button 'Hel&p')"
check "no page scrolls with Generated chosen ($(scrolling_pages | cut -f4,6-9 | tr '\n\t' '; '))" \
  no_page_scrolls
rotation=$(control Static 'Speed of &Rotation')
above() { [ "$(cut -f9 <<<"$1")" -le "$(cut -f7 <<<"$2")" ]; }
check "the camera page shows its last slider's caption above the footer" \
  above "$rotation" "$(control Button 'Cl&ose')"
window_shot generated.png
preview_shot daily

click "$another"
sleep 2
probe
seed_text=$(label_starting 'Seed:')
seed=${seed_text#Seed: }
check "Another shows a new seed ($seed_text)" grep -qxE '[0-9]+' <<<"$seed"
preview_shot another-preview
changed=$(pixels_changed daily another-preview)
check "the preview shows another mobile at once ($changed pixels changed)" test "$changed" -gt 400
check "Daily is enabled for a seed of its own" enabled "$(control Button '&Daily')"
window_shot another.png

xdotool key alt+d
sleep 2
probe
check "Alt+D (Daily) goes back to \"Seed: today's\" ($(label_starting 'Seed:'))" \
  test "$(label_starting 'Seed:')" = "Seed: today's"
check "Daily is not enabled again" not_enabled "$(control Button '&Daily')"
preview_shot daily-again
# The mobile turns a little meanwhile: nearer the day's picture than the other one's.
back=$(pixels_changed daily daily-again)
from_another=$(pixels_changed another-preview daily-again)
check "the preview shows the day's mobile again ($back pixels differ from it, $from_another from the other)" \
  test "$back" -lt "$from_another"

click "$another"
sleep 2
probe
seed_text=$(label_starting 'Seed:')
seed=${seed_text#Seed: }
check "Another again shows a new seed ($seed_text)" grep -qxE '[0-9]+' <<<"$seed"

click "$keep"
sleep 2
probe
kept="$designs/Generated $seed.mobile"
check "Keep wrote $kept" test -f "$kept"
check "the kept design is named by its seed" grep -qxF "name = \"Generated $seed\"" "$kept"
list=$(mobile_list)
check "the kept design is chosen ($(selected_item "$list"))" \
  test "$(selected_item "$list")" = "Generated $seed"
check "the seed's row goes with a design" not_visible_seed_row
window_shot kept.png

xdotool key Escape
check "Escape closes the window" wait_gone "$options" 20
stop_options
check "MobileModel is 5, a design ($(stored MobileModel))" test "$(stored MobileModel)" = "REG_DWORD 0x5"
check "MobileDesign names the kept design ($(stored MobileDesign))" \
  test "$(stored MobileDesign)" = "REG_SZ Generated $seed"
check "MobileSeed is the one Another chose ($(stored MobileSeed))" \
  test "$(stored MobileSeed)" = "REG_DWORD $(printf '0x%x' "$seed")"

# A stored design that cannot be read: told in a box as the window opens, the preview shows the
# default model, and closing keeps the stored choice.
boxes_file="$out/boxes.txt"
broken_box() {
  rm -f "$boxes_file"
  wine "$message_boxes" "$(winepath -w "$boxes_file")" >/dev/null 2>&1 || return 1
  box_text=$(tr -d '\r' <"$boxes_file" | awk -F'\t' '$1 == "box" && index($4, "Broken.mobile")' |
    cut -f4- | head -n 1)
  [ -n "$box_text" ]
}
wait_for_broken_box() {
  for _ in $(seq 150); do
    broken_box && return 0
    kill -0 "$options" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
no_broken_box() { ! broken_box; }
printf '[arm.a]\nleft = 1\n' >"$designs/Broken.mobile"
wine reg add "$key" /v MobileModel /t REG_DWORD /d 5 /f >/dev/null 2>&1
wine reg add "$key" /v MobileDesign /d Broken /f >/dev/null 2>&1
wine "$module" /c >>"$out/module.log" 2>&1 &
options=$!
check "opening with a broken stored design tells why in a box" wait_for_broken_box
check "the box names the file and the line ($box_text)" grep -q 'Broken.mobile:' <<<"$box_text"
import -window root "$out/broken-box.png"
xdotool key Return
check "the window opens after the box" wait_for_window
sleep 2
probe
check "the list shows the default model ($(selected_item "$(mobile_list)"))" \
  test "$(selected_item "$(mobile_list)")" = Ondrel
check "the box is told once" no_broken_box
window_shot broken.png
xdotool key Escape
check "Escape closes the window" wait_gone "$options" 20
stop_options
check "MobileModel stays 5, a design ($(stored MobileModel))" test "$(stored MobileModel)" = "REG_DWORD 0x5"
check "MobileDesign still names the broken design ($(stored MobileDesign))" \
  test "$(stored MobileDesign)" = "REG_SZ Broken"

# The window with Generated chosen and a seed of its own in each of its languages.
wine reg add "$key" /v MobileModel /t REG_DWORD /d 4 /f >/dev/null 2>&1
for language in Dansk Deutsch English "Français" Italiano; do
  wine reg add "$key" /v MobileSeed /t REG_DWORD /d 123456 /f >/dev/null 2>&1
  wine reg add "$key" /v Language /d "$language" /f >/dev/null 2>&1
  check "/c shows the options window in $language" start_options
  sleep 2
  probe
  check "no page scrolls in $language ($(scrolling_pages | cut -f4,6-9 | tr '\n\t' '; '))" \
    no_page_scrolls
  window_shot "generated-$language.png"
  xdotool key Escape
  wait_gone "$options" 20
  stop_options
done

restore
trap - EXIT
echo "screenshots in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
