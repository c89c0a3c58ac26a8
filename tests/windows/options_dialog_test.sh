#!/usr/bin/env bash
# The options window of the Windows module under Wine, used the way a user uses it: pointer
# clicks and keys from xdotool on the test's X display, the live preview compared in
# screenshots, the window's controls read from outside by DIALOG_PROBE, the settings read back
# from Wine's registry, and the documents and web addresses it opens caught by a program that
# stands in for the desktop's handlers.
#   options_dialog_test.sh STATE_DIR MODULE DIALOG_PROBE RECORDING_OPENER OUT_DIR
# Screenshots go to OUT_DIR. Exits non-zero when a check fails.
set -uo pipefail
state=$1
module=$2
probe_program=$3
recording_opener=$4
out=$5

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

key='HKCU\Software\ardyn\QuillmarScreensaver'
desktop_key='HKCU\Control Panel\Desktop'
http_key='HKCR\http\shell\open\command'
pdf_key='HKCR\pdffile\shell\open\command'

# The default value of a key, or nothing.
default_value() {
  wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p'
}

# A value of the settings key as "TYPE DATA".
stored() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name { $1 = ""; sub(/^ +/, ""); print }'
}

# The registry form of a single: its four bytes, lowest first, in hexadecimal.
single_hex() {
  perl -e 'print uc unpack("H*", pack("f<", $ARGV[0]))' "$1"
}

# What the other tests of this Wine prefix find is put back at the end: the user's settings,
# the handlers of web addresses and PDF documents, the screen's resolution.
saved_settings="$out/saved-settings.reg"
have_settings=0
if wine reg export "$key" "$(winepath -w "$saved_settings")" /y >/dev/null 2>&1; then
  have_settings=1
fi
saved_http=$(default_value "$http_key")
saved_pdf=$(default_value "$pdf_key")
saved_pixels=$(wine reg query "$desktop_key" /v LogPixels 2>/dev/null | tr -d '\r' |
  awk '$1 == "LogPixels" { print $3 }')

options=
alive() {
  [ -n "$options" ] && kill -0 "$options" 2>/dev/null
}

# Waits up to $1 seconds for the options' process to end.
options_gone() {
  [ -z "$options" ] || wait_gone "$options" "$1"
}

stop_options() {
  if alive; then
    kill "$options" 2>/dev/null
    options_gone 10 || kill -9 "$options" 2>/dev/null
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
  [ -n "$saved_http" ] && wine reg add "$http_key" /ve /d "$saved_http" /f >/dev/null 2>&1
  [ -n "$saved_pdf" ] && wine reg add "$pdf_key" /ve /d "$saved_pdf" /f >/dev/null 2>&1
  if [ -n "$saved_pixels" ]; then
    wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$((saved_pixels))" /f >/dev/null 2>&1
  else
    wine reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1
  fi
}
trap restore EXIT

# --- Looking at the window from outside -----------------------------------------------------
# The probe's lines (see dialog_probe.cpp): "window" with caption and client size, then one
# "child" line per control: handle, parent, class, text, left, top, right, bottom, visible,
# state.
probe_file="$out/probe.txt"
windows_probe_file=$(winepath -w "$probe_file")
view=
probe() {
  rm -f "$probe_file"
  wine "$probe_program" "$windows_probe_file" >/dev/null 2>&1 || return 1
  # The texts as they read: the marks of the access keys taken out ("&&" is an ampersand).
  view=$(tr -d '\r' <"$probe_file" | sed 's/&&/\x01/g; s/&//g; s/\x01/\&/g')
}

title() { awk -F'\t' '$1 == "window" { print $3 }' <<<"$view"; }
client_size() { awk -F'\t' '$1 == "window" { print $4 "x" $5 }' <<<"$view"; }

# The line of the combo box that offers the entry $1.
combo_offering() {
  awk -F'\t' -v entry="$1" '$4 == "ComboBox" {
    split($11, parts, " items=");
    if (index("|" parts[2] "|", "|" entry "|") > 0) { print; exit }
  }' <<<"$view"
}

# The line of the first control of class $1 with the text $2.
control() {
  awk -F'\t' -v class="$1" -v text="$2" '$4 == class && $5 == text { print; exit }' <<<"$view"
}

# A key of a line's state: sel, count, check, pos, min, max; "item" is the selected entry.
state_of() {
  if [ "$2" = item ]; then
    cut -f11 <<<"$1" | sed -n 's/.* item=\(.*\) items=.*/\1/p'
  else
    cut -f11 <<<"$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
  fi
}
text_of() { cut -f5 <<<"$1"; }
centre_of() { awk -F'\t' '{ print int(($6 + $8) / 2), int(($7 + $9) / 2) }' <<<"$1"; }

# The track bar and the value label of the slider captioned $1, tab-separated lines of the
# probe; the caption comes first, then the reset button, the track and the value.
slider_track() {
  awk -F'\t' -v caption="$1" 'found && $4 == "msctls_trackbar32" { print; exit }
    $4 == "Static" && $5 == caption { found = 1 }' <<<"$view"
}
slider_value() {
  awk -F'\t' -v caption="$1" 'track && $4 == "Static" { print $5; exit }
    found && $4 == "msctls_trackbar32" { track = 1 }
    $4 == "Static" && $5 == caption { found = 1 }' <<<"$view"
}

# The owner-drawn button that shows the plain background colour.
colour_button() { awk -F'\t' '$4 == "Button" && $11 ~ /type=owner/' <<<"$view"; }

# The radio button in the group box around the control of line $1.
radio_beside() {
  awk -F'\t' -v line="$1" 'BEGIN { split(line, c, "\t"); cx = (c[6] + c[8]) / 2; cy = (c[7] + c[9]) / 2 }
    { rows[NR] = $0 }
    $4 == "TGroupBox" && $6 <= cx && cx <= $8 && $7 <= cy && cy <= $9 { l = $6; t = $7; r = $8; b = $9 }
    END {
      for (i = 1; i <= NR; i++) {
        split(rows[i], f, "\t");
        if (f[4] == "Button" && f[11] ~ /type=radio/ && f[6] >= l && f[8] <= r && f[7] >= t && f[9] <= b) {
          print rows[i]; exit
        }
      }
    }' <<<"$view"
}

# The tab sheets in their order: six on the left, three below the preview.
sheet() { awk -F'\t' -v n="$1" '$4 == "TTabSheet" && ++i == n + 1 { print; exit }' <<<"$view"; }
visible_sheet_among() {
  awk -F'\t' -v first="$1" -v last="$2" 'BEGIN { i = 0 } $4 == "TTabSheet" { if (i >= first && i <= last && $10 == 1) print i; i++ }' <<<"$view"
}

# Shows tab sheet $1 (0 to 5 on the left, 6 to 8 on the right) the way a user would: a click
# on the row of tabs next to the page, then the arrow keys.
show_sheet() {
  local target=$1 first=0 last=5
  [ "$target" -ge 6 ] && first=6 && last=8
  probe || return 1
  local page
  page=$(sheet "$first")
  local left top
  left=$(cut -f6 <<<"$page")
  top=$(cut -f7 <<<"$page")
  xdotool mousemove $((left + 12)) $((top - 8)) click 1
  sleep 0.3
  probe || return 1
  local current
  current=$(visible_sheet_among "$first" "$last")
  [ -n "$current" ] || return 1
  local step=Right count=$((target - current))
  if [ "$count" -lt 0 ]; then
    step=Left
    count=$((-count))
  fi
  for _ in $(seq "$count"); do
    xdotool key "$step"
    sleep 0.1
  done
  sleep 0.3
  probe && [ "$(visible_sheet_among "$first" "$last")" = "$target" ]
}

# Picks entry $2 in the combo box of line $1: a click drops the list, the arrow keys walk to
# the entry, Enter takes it.
choose_in_combo() {
  local line=$1 entry=$2
  local selected index
  selected=$(state_of "$line" sel)
  index=$(cut -f11 <<<"$line" | sed -n 's/.* items=//p' | tr '|' '\n' | grep -n -x -F "$entry" |
    cut -d: -f1)
  [ -n "$index" ] || return 1
  index=$((index - 1))
  # shellcheck disable=SC2046
  xdotool mousemove $(centre_of "$line") click 1
  sleep 0.5
  local step=Down count=$((index - selected))
  if [ "$selected" -lt 0 ]; then
    count=$((index + 1))
  elif [ "$count" -lt 0 ]; then
    step=Up
    count=$((-count))
  fi
  for _ in $(seq "$count"); do
    xdotool key "$step"
    sleep 0.05
  done
  xdotool key Return
  sleep 0.5
}

start_options() {
  wine "$module" /c >>"$out/module.log" 2>&1 &
  options=$!
  for _ in $(seq 300); do
    probe && [ -n "$(control QuillmarMobilesGLWindow glViewer)" ] && return 0
    alive || return 1
    sleep 0.2
  done
  return 1
}

# --- The preview ----------------------------------------------------------------------------
preview_shot() {
  local viewer
  viewer=$(control QuillmarMobilesGLWindow glViewer)
  local left top right bottom
  read -r left top right bottom < <(cut -f6-9 <<<"$viewer")
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$1.png"
}

deviation() {
  convert "$out/$1.png" -colorspace Gray -format "%[fx:standard_deviation]" info:
}

# Waits for the preview's first frames: a picture, not a plain panel.
wait_for_picture() {
  for _ in $(seq 150); do
    preview_shot first
    awk -v d="$(deviation first)" 'BEGIN { exit !(d > 0.02) }' && return 0
    sleep 0.2
  done
  return 1
}

# The number of pixels in which two shots differ by more than a tenth.
pixels_changed() {
  compare -metric AE -fuzz 10% "$out/$1.png" "$out/$2.png" null: 2>&1 | awk '{ print int($1 + 0) }'
}

# The mean colour of the preview's top left corner, "red green blue" in 0 to 255.
corner_colour() {
  convert "$out/$1.png" -crop 12x12+3+3 \
    -format "%[fx:int(255*mean.r+0.5)] %[fx:int(255*mean.g+0.5)] %[fx:int(255*mean.b+0.5)]" info:
}
colour_near() {
  awk -v c="$1" -v r="$2" -v g="$3" -v b="$4" 'BEGIN { split(c, v, " ");
    exit !((v[1] - r) ^ 2 <= 100 && (v[2] - g) ^ 2 <= 100 && (v[3] - b) ^ 2 <= 100) }'
}

not() { ! "$@"; }

# Before a change: two shots a second apart tell how much the swinging mobile alone changes.
# After it: the shot must differ from the last one before by far more than that.
still=0
before_change() {
  preview_shot "$1-before-a"
  sleep 1
  preview_shot "$1-before"
  still=$(pixels_changed "$1-before-a" "$1-before")
}
after_change() {
  sleep 1.5
  preview_shot "$1-after"
  changed=$(pixels_changed "$1-before" "$1-after")
  echo "  $1: $changed pixels changed, $still without the change"
}
changed_much() {
  awk -v c="$changed" -v s="$still" 'BEGIN { exit !(c > 5 * s && c > 400) }'
}

# A screenshot of the window with its frame and caption bar.
window_shot() {
  probe || return 1
  local x y width height
  read -r x y width height < <(awk -F'\t' '$1 == "window" { print $6, $7, $4, $5 }' <<<"$view")
  import -window root -crop "$((width + 16))x$((height + 48))+$((x - 8))+$((y - 40))" +repage \
    "$out/$1"
}

# A screenshot of the window exactly, its frame and caption bar included.
frame_shot() {
  probe || return 1
  local geometry
  geometry=$(awk -F'\t' '$1 == "window" { printf "%dx%d+%d+%d", $10 - $8, $11 - $9, $8, $9 }' <<<"$view")
  import -window root -crop "$geometry" +repage "$out/$1"
}

# Where the control of line $1 lies in the last window_shot, as a crop geometry.
shot_crop() {
  awk -F'\t' -v line="$1" 'BEGIN { split(line, c, "\t") }
    $1 == "window" { printf "%dx%d+%d+%d", c[8] - c[6], c[9] - c[7], c[6] - $6 + 8, c[7] - $7 + 40 }' <<<"$view"
}

# The width of the light text in a part of a screenshot.
text_width() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 60% -trim -format "%w" info: 2>/dev/null
}

# The system's colour dialog: the red of its basic colours, then OK.
pick_red() {
  probe || return 1
  # shellcheck disable=SC2046
  xdotool mousemove $(centre_of "$(colour_button)") click 1
  local dialog=
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^Colou?r$' 2>/dev/null | head -n 1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || return 1
  sleep 0.5
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  # The basic colours lie in the left part of the dialog.
  import -window root -crop "$((WIDTH * 45 / 100))x$HEIGHT+$X+$Y" +repage "$out/colour-dialog.png"
  local spot
  spot=$(convert "$out/colour-dialog.png" txt:- |
    awk -F'[,:]' '/\(255,0,0\)/ { x += $1; y += $2; n++ } END { if (n > 50) print int(x / n), int(y / n) }')
  [ -n "$spot" ] || return 1
  local dx dy
  read -r dx dy <<<"$spot"
  xdotool mousemove $((X + dx)) $((Y + dy)) click 1
  sleep 0.3
  xdotool key Return
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Colou?r$' 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- Prepared settings ----------------------------------------------------------------------
wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key" /v Language /d English /f >/dev/null 2>&1
wine reg add "$key" /v MobileModel /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v EnvironmentStyle /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Navy: the colour's bytes are red, green, blue from the lowest.
wine reg add "$key" /v Backcolor /t REG_DWORD /d 8388608 /f >/dev/null 2>&1
wine reg add "$key" /v SkyBox /d Dusk /f >/dev/null 2>&1
wine reg add "$key" /v HasLensflare /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v IsBlindingActive /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v SmoothEdges /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v ViewDistance /t REG_BINARY /d "$(single_hex 1.2)" /f >/dev/null 2>&1
# A camera that stands still and hardly any wind keep the preview calm between the changes.
wine reg add "$key" /v ViewRotation /t REG_BINARY /d "$(single_hex 0)" /f >/dev/null 2>&1
wine reg add "$key" /v WindStrength /t REG_BINARY /d "$(single_hex 0.1)" /f >/dev/null 2>&1

# The desktop's programs for web addresses and PDF documents: the recording stand-in.
opener_dir="$out/opener"
mkdir -p "$opener_dir"
cp "$recording_opener" "$opener_dir/recording_opener.exe"
opened="$opener_dir/recording_opener.exe.log"
opener_command="\"$(winepath -w "$opener_dir/recording_opener.exe")\" \"%1\""
wine reg add "$http_key" /ve /d "$opener_command" /f >/dev/null 2>&1
wine reg add "$pdf_key" /ve /d "$opener_command" /f >/dev/null 2>&1

# --- The stored settings in the window ------------------------------------------------------
check "/c shows the options window with its preview" start_options
check "the preview shows a picture" wait_for_picture
probe
check "the title is English ($(title))" test "$(title)" = "Quillmar Mobile Screensaver - Options"
check "the client area is 611x419 at 96 dpi ($(client_size))" test "$(client_size)" = 611x419
language=$(combo_offering Deutsch)
check "the language list shows English ($(state_of "$language" item))" \
  test "$(state_of "$language" item)" = English
focused() { awk -F'\t' '$1 == "focus" { print $2 }' <<<"$view"; }
check "the language list, the first control, has the keyboard at open (focus $(focused))" \
  test "$(focused)" = "$(cut -f2 <<<"$language")"
model=$(combo_offering Calvane)
check "the model list shows the stored Calvane ($(state_of "$model" item))" \
  test "$(state_of "$model" sel)" = 0 -a "$(state_of "$model" item)" = Calvane
track=$(slider_track 'Distance [m]')
check "the distance slider stands at the stored 1.2 m (track $(state_of "$track" pos), label $(slider_value 'Distance [m]'))" \
  test "$(state_of "$track" pos)" = 12 -a "$(slider_value 'Distance [m]')" = 1.2
skyboxes=$(combo_offering Serenity)
check "the skybox list shows the stored Dusk ($(state_of "$skyboxes" item))" \
  test "$(state_of "$skyboxes" item)" = Dusk
check "the stored plain background is chosen" \
  test "$(state_of "$(radio_beside "$(colour_button)")" check)" = 1
check "the lens reflections are off as stored" \
  test "$(state_of "$(control Button 'Lens reflections')" check)" = 0
check "the smooth edges are off as stored" \
  test "$(state_of "$(control Button 'Smooth edges')" check)" = 0
preview_shot stored
check "the preview's background is the stored navy ($(corner_colour stored))" \
  colour_near "$(corner_colour stored)" 0 0 128
frame_shot options-en.png

# --- A language chosen in the list translates the window at once ----------------------------
# A picture of the window in each language (the README shows them); German last, which the
# rest of the test uses.
for language_shot in Dansk:da Français:fr Italiano:it Deutsch:de; do
  choose_in_combo "$(combo_offering Deutsch)" "${language_shot%%:*}"
  probe
  check "the language list shows ${language_shot%%:*}" \
    test "$(state_of "$(combo_offering Deutsch)" item)" = "${language_shot%%:*}"
  frame_shot "options-${language_shot##*:}.png"
done
check "the title turns German ($(title))" \
  test "$(title)" = "Quillmar Mobile Bildschirmschoner - Optionen"
check "the first camera slider reads Distanz [m]" test -n "$(slider_track 'Distanz [m]')"
check "the Close button reads Schliessen" test -n "$(control Button Schliessen)"
window_shot window-de.png
small_label=$(shot_crop "$(control Static Sprache)")

# --- Background: a skybox ------------------------------------------------------------------
check "the background page shows" show_sheet 4
before_change skybox
choose_in_combo "$(combo_offering Serenity)" Night
probe
skyboxes=$(combo_offering Serenity)
check "the skybox list shows Night" test "$(state_of "$skyboxes" item)" = Night
check "choosing a skybox checks the skybox's radio button" \
  test "$(state_of "$(radio_beside "$skyboxes")" check)" = 1
check "choosing a skybox clears the plain colour's radio button" \
  test "$(state_of "$(radio_beside "$(colour_button)")" check)" = 0
after_change skybox
check "the preview changes to the skybox" changed_much
check "the preview's background is no longer navy ($(corner_colour skybox-after))" \
  not colour_near "$(corner_colour skybox-after)" 0 0 128

# --- Another model ------------------------------------------------------------------------
before_change model
choose_in_combo "$(combo_offering Calvane)" Ondrel
probe
check "the model list shows Ondrel" test "$(state_of "$(combo_offering Calvane)" item)" = Ondrel
after_change model
check "the preview shows the other model" changed_much

# --- The camera's angle, by the keys on its track -----------------------------------------
check "the camera page shows" show_sheet 0
angle_track=$(slider_track 'Drehwinkel [Grad]')
before_change angle
# A click on the track's right end gives it the focus; Home and eighteen steps of 5 degrees.
read -r _ angle_y < <(centre_of "$angle_track")
xdotool mousemove $(($(cut -f8 <<<"$angle_track") - 4)) "$angle_y" click 1
sleep 0.2
xdotool key Home
for _ in $(seq 18); do
  xdotool key Right
  sleep 0.05
done
sleep 0.3
probe
angle=$(slider_value 'Drehwinkel [Grad]')
check "the angle's track and label show 90 (track $(state_of "$(slider_track 'Drehwinkel [Grad]')" pos), label $angle)" \
  test "$(state_of "$(slider_track 'Drehwinkel [Grad]')" pos)" = 90 -a "$angle" = 90
after_change angle
check "the preview turns with the camera" changed_much

# --- Background: a plain colour from the system's colour dialog ---------------------------
check "the background page shows again" show_sheet 4
before_change colour
check "a basic red is picked in the colour dialog" pick_red
probe
check "picking a colour checks the plain colour's radio button" \
  test "$(state_of "$(radio_beside "$(colour_button)")" check)" = 1
check "picking a colour clears the skybox's radio button" \
  test "$(state_of "$(radio_beside "$(combo_offering Serenity)")" check)" = 0
after_change colour
check "the preview changes to the colour" changed_much
check "the preview's background is red ($(corner_colour colour-after))" \
  colour_near "$(corner_colour colour-after)" 255 0 0

# --- Smooth edges: ticked on the effects page ----------------------------------------------
check "the effects page shows" show_sheet 3
smooth=$(control Button 'Kanten glätten')
check "the smooth edges box is there, unticked ($(state_of "$smooth" check))" \
  test -n "$smooth" -a "$(state_of "$smooth" check)" = 0
# shellcheck disable=SC2046
xdotool mousemove $(centre_of "$smooth") click 1
sleep 0.3
probe
check "a click ticks the box" test "$(state_of "$(control Button 'Kanten glätten')" check)" = 1

# --- The web addresses: the entry under the pointer is selected, a click opens it ------------
check "the WWW page shows" show_sheet 8
links=$(awk -F'\t' '$4 == "ListBox"' <<<"$view")
check "the WWW list has its three addresses" test "$(state_of "$links" count)" = 3
read -r links_left links_top < <(cut -f6,7 <<<"$links")
follows=0
for index in 2 0 1; do
  xdotool mousemove $((links_left + 60)) $((links_top + 15 * index + 7))
  sleep 0.3
  probe
  [ "$(state_of "$(awk -F'\t' '$4 == "ListBox"' <<<"$view")" sel)" = "$index" ] && follows=$((follows + 1))
done
check "the selection follows the pointer over the three entries ($follows of 3)" test "$follows" -eq 3
address=$(state_of "$(awk -F'\t' '$4 == "ListBox"' <<<"$view")" item)
xdotool click 1
wait_for_opened() {
  for _ in $(seq 200); do
    [ -f "$opened" ] && [ "$(wc -l <"$opened")" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_for_opened 1
line=$(sed -n 1p "$opened" 2>/dev/null | tr -d '\r')
opener_call="\"$(winepath -w "$opener_dir/recording_opener.exe")\""
check "a click opens http://$address with the desktop's program (got: $line)" \
  test "$line" = "$opener_call \"http://$address\""

# --- Help: the document of the chosen language ----------------------------------------------
probe
# shellcheck disable=SC2046
xdotool mousemove $(centre_of "$(control Button Hilfe)") click 1
wait_for_opened 2
line=$(sed -n 2p "$opened" 2>/dev/null | tr -d '\r')
data_dir=$(wine reg query 'HKLM\Software\ardyn\QuillmarScreensaver' /v DataPath 2>/dev/null |
  tr -d '\r' | sed -n 's/^ *DataPath *REG_SZ *//p')
document="${data_dir%\\}\\Documents\\Help_de.pdf"
check "Help opens the German help document (got: $line)" \
  test "$line" = "$opener_call \"$document\""
check "the help document exists ($document)" test -f "$(winepath -u "$document" 2>/dev/null)"
# F1 opens it as the button does, wherever the focus is: here on the language list, which a
# click on its label gives the keyboard (the opener's window may have taken it).
# shellcheck disable=SC2046
xdotool mousemove $(centre_of "$(control Static Sprache)") click 1
sleep 0.3
xdotool key F1
wait_for_opened 3
line=$(sed -n 3p "$opened" 2>/dev/null | tr -d '\r')
check "F1 opens the German help document too (got: $line)" \
  test "$line" = "$opener_call \"$document\""

# --- Closing stores every setting -----------------------------------------------------------
# The camera turns now; the angle stored is still the one of the slider.
check "the camera page shows again" show_sheet 0
rotation_track=$(slider_track 'Drehgeschwindigkeit')
read -r _ rotation_y < <(centre_of "$rotation_track")
xdotool mousemove $(($(cut -f8 <<<"$rotation_track") - 4)) "$rotation_y" click 1
sleep 0.2
xdotool key End
sleep 2
probe
check "the rotation's track stands at 2 (track $(state_of "$(slider_track 'Drehgeschwindigkeit')" pos))" \
  test "$(state_of "$(slider_track 'Drehgeschwindigkeit')" pos)" = 200
# shellcheck disable=SC2046
xdotool mousemove $(centre_of "$(control Button Schliessen)") click 1
check "Close closes the window" options_gone 20
stop_options
count=$(wine reg query "$key" 2>/dev/null | tr -d '\r' | grep -c -E '^ +[A-Za-z]+ +REG_')
check "closing stored all 27 settings (found $count)" test "$count" -eq 27
check "Language is Deutsch ($(stored Language))" test "$(stored Language)" = "REG_SZ Deutsch"
check "MobileModel is 3, Ondrel ($(stored MobileModel))" test "$(stored MobileModel)" = "REG_DWORD 0x3"
check "EnvironmentStyle is 0, the plain colour ($(stored EnvironmentStyle))" \
  test "$(stored EnvironmentStyle)" = "REG_DWORD 0x0"
check "SkyBox is Night ($(stored SkyBox))" test "$(stored SkyBox)" = "REG_SZ Night"
check "SmoothEdges is 1, as ticked ($(stored SmoothEdges))" \
  test "$(stored SmoothEdges)" = "REG_DWORD 0x1"
check "Backcolor is red ($(stored Backcolor))" test "$(stored Backcolor)" = "REG_DWORD 0xff"
check "ViewPosAngle is the slider's $angle, not the turned camera's ($(stored ViewPosAngle))" \
  test "$(stored ViewPosAngle)" = "REG_BINARY $(single_hex "$angle")"
check "ViewRotation is 2 ($(stored ViewRotation))" \
  test "$(stored ViewRotation)" = "REG_BINARY $(single_hex 2)"
check "ViewDistance kept the stored 1.2 ($(stored ViewDistance))" \
  test "$(stored ViewDistance)" = "REG_BINARY $(single_hex 1.2)"

# --- 144 dots per inch ----------------------------------------------------------------------
wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
check "/c at 144 dpi shows the options window" start_options
wait_for_picture
probe
size=$(client_size)
check "the client area grows to about 917x628 ($size)" \
  awk -v s="$size" 'BEGIN { split(s, v, "x"); exit !(v[1] >= 914 && v[1] <= 920 && v[2] >= 625 && v[2] <= 632) }'
window_shot options-144dpi.png
big=$(text_width "$out/options-144dpi.png" "$(shot_crop "$(control Static Sprache)")")
small=$(text_width "$out/window-de.png" "$small_label")
check "the texts are about half as big again (\"Sprache\" $small px wide at 96 dpi, $big px at 144)" \
  awk -v s="${small:-0}" -v b="${big:-0}" 'BEGIN { exit !(s > 10 && b >= 1.3 * s && b <= 1.7 * s) }'
# shellcheck disable=SC2046
xdotool mousemove $(centre_of "$(control Button Schliessen)") click 1
check "Close closes the window at 144 dpi" options_gone 20
stop_options

restore
trap - EXIT
check "the resolution is back at its former setting" \
  test "$(wine reg query "$desktop_key" /v LogPixels 2>/dev/null | tr -d '\r' | awk '$1 == "LogPixels" { print $3 }')" = "$saved_pixels"

echo "screenshots in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
