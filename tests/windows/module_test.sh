#!/usr/bin/env bash
# The Windows module under Wine, driven from outside the way the screensaver host and the
# user drive it: real windows on the test's X display, keys and pointer moves from xdotool,
# screenshots of the screen.
#   module_test.sh STATE_DIR MODULE PREVIEW_HOST SAVER_MESSAGES RECORDING_MPR OUT_DIR
# Screenshots go to OUT_DIR. Exits non-zero when a check fails.
set -uo pipefail
state=$1
module=$2
preview_host=$3
saver_messages=$4
recording_mpr=$5
out=$6

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# shellcheck source=tests/windows/saver_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/saver_windows.sh"

# The X windows of the module (Wine names their class after the program).
module_windows() {
  xwininfo -root -tree | grep -c '"quillmarmobiles.scr"' || true
}

alive() {
  kill -0 "$1" 2>/dev/null
}

start_saver() {
  wine "$module" /s >>"$out/module.log" 2>&1 &
  saver=$!
}

stop_saver() {
  if alive "$saver"; then
    kill "$saver" 2>/dev/null
    wait_gone "$saver" 10 || kill -9 "$saver" 2>/dev/null
  fi
  wait "$saver" 2>/dev/null
  return 0
}

# Standard deviation and mean of an image (0 to 1).
image_stats() {
  convert "$1" -colorspace Gray -format "%[fx:standard_deviation] %[fx:mean]" info:
}

# --- /L: nothing at all --------------------------------------------------------------------
before=$(module_windows)
timeout 60 wine "$module" /l >>"$out/module.log" 2>&1
check "/l ends with exit code 0" test $? -eq 0
check "/l leaves no window" test "$(module_windows)" -eq "$before"

# --- /S: covers the screen, shows the mobile, ends on a key --------------------------------
xdotool mousemove 500 500
start_saver
check "/s covers the screen ($screen_size)" wait_for_saver
sleep 3
import -window root "$out/saver.png"
read -r deviation mean < <(image_stats "$out/saver.png")
check "/s shows a picture (deviation $deviation, mean $mean)" \
  awk -v d="$deviation" -v m="$mean" 'BEGIN { exit !(d > 0.05 && m > 0.1 && m < 0.95) }'
check "/s is still running without input" alive "$saver"

# A second saver while this one runs starts nothing.
timeout 60 wine "$module" /s >>"$out/module.log" 2>&1
check "a second /s ends at once with exit code 0" test $? -eq 0
check "the second /s made no second saver window" test "$(saver_windows)" -eq 1
check "the first saver still runs" alive "$saver"

xdotool key a
check "/s ends on a key" wait_gone "$saver" 20
stop_saver

# --- /S ends on an Alt key ------------------------------------------------------------------
start_saver
wait_for_saver
sleep 1
xdotool key Alt_L
check "/s ends on the Alt key" wait_gone "$saver" 20
stop_saver

# --- /S and the pointer: ten pixels are allowed, eleven end it -----------------------------
xdotool mousemove 500 500
start_saver
wait_for_saver
sleep 1.5
xdotool mousemove 505 505
sleep 0.3
xdotool mousemove 500 500
sleep 0.3
xdotool mousemove 510 510
sleep 1
check "/s survives pointer moves of up to 10 pixels" alive "$saver"
xdotool mousemove 521 510
check "/s ends on a pointer move of 11 pixels" wait_gone "$saver" 20
stop_saver

# --- /S with a stored display mode that the display does not offer --------------------------
# (another monitor since the options were saved): the picture fills the screen, no error box.
key='HKCU\Software\ardyn\QuillmarScreensaver'
for change in 0 1; do
  wine reg add "$key" /v ActScreenMode /t REG_DWORD /d 99 /f >/dev/null 2>&1
  wine reg add "$key" /v DoModeChange /t REG_DWORD /d "$change" /f >/dev/null 2>&1
  start_saver
  wait_for_saver
  sleep 3
  import -window root "$out/saver-unknown-mode-$change.png"
  read -r deviation mean < <(image_stats "$out/saver-unknown-mode-$change.png")
  corner=$(convert "$out/saver-unknown-mode-$change.png" -crop 64x64+1200+900 -format "%[fx:mean]" info:)
  check "/s with an unknown stored mode (mode change $change) fills the screen (corner $corner)" \
    awk -v c="$corner" 'BEGIN { exit !(c > 0.1) }'
  check "/s with an unknown stored mode (mode change $change) shows no error box" \
    test "$(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null | wc -l)" -eq 1
  xdotool key a
  wait_gone "$saver" 20
  stop_saver
done
wine reg delete "$key" /f >/dev/null 2>&1

# --- /S drops a WM_CLOSE while it sets itself up and ignores SC_CLOSE and SC_SCREENSAVE -----
timeout 120 wine "$saver_messages" "$(winepath -w "$module")" >"$out/saver_messages.log" 2>&1
status=$?
cat "$out/saver_messages.log"
check "/s survives an early WM_CLOSE, SC_CLOSE and SC_SCREENSAVE; a later WM_CLOSE ends it" \
  test "$status" -eq 0

# --- /P: a child of the host's window, of its size, ending with it -------------------------
stop_file="$out/host.stop"
wine "$preview_host" 320 240 "$(winepath -w "$stop_file")" 120 >"$out/host.log" 2>&1 &
host_pid=$!
handle=
for _ in $(seq 300); do
  # Wine's standard output ends lines with CR LF.
  handle=$(awk '/^host / {print $2}' "$out/host.log" 2>/dev/null | tr -d '\r')
  [ -n "$handle" ] && break
  sleep 0.1
done
check "the host window is up" test -n "$handle"
wine "$module" /p "$handle" >>"$out/module.log" 2>&1 &
preview=$!
found=1
for _ in $(seq 600); do
  grep -q '^child 320x240' "$out/host.log" && found=0 && break
  sleep 0.1
done
check "/p $handle lives in the host's window with its size (320x240)" test "$found" -eq 0
sleep 2
import -window root "$out/preview-screen.png"
convert "$out/preview-screen.png" -crop 320x240+40+40 +repage "$out/preview.png"
# The preview shows the plain colour 0x996600 (red 0, green 102, blue 153) behind the mobile.
background=$(convert "$out/preview.png" -crop 8x8+4+4 -format "%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]" info:)
check "/p shows the preview colour (corner: $background)" \
  awk -v c="$background" 'BEGIN { split(c, v, " "); exit !(v[1] <= 8 && v[2] >= 94 && v[2] <= 110 && v[3] >= 145 && v[3] <= 161) }'
read -r deviation mean < <(image_stats "$out/preview.png")
check "/p shows the mobile over it (deviation $deviation)" \
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }'
touch "$stop_file"
check "the host went" wait_gone "$host_pid" 20
check "/p ends when the host's window goes" wait_gone "$preview" 20
kill "$preview" "$host_pid" 2>/dev/null
wait "$preview" "$host_pid" 2>/dev/null

# --- /C: the options window in the stored language; closing it stores every setting ------
wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key" /v Language /d Deutsch /f >/dev/null 2>&1
wine "$module" /c >>"$out/module.log" 2>&1 &
options=$!
title=
for _ in $(seq 600); do
  title=$(xdotool search --onlyvisible --name 'Quillmar Mobile' getwindowname 2>/dev/null | head -n 1)
  [ -n "$title" ] && break
  sleep 0.1
done
check "/c shows the options in the stored language (title: $title)" \
  test "$title" = "Quillmar Mobile Bildschirmschoner - Optionen"
sleep 2
import -window root "$out/options-de.png"
xdotool key Return
check "/c closes on Enter" wait_gone "$options" 20
stored=$(wine reg query "$key" 2>/dev/null | tr -d '\r' | grep -c -E '^ +[A-Za-z]+ +REG_')
check "closing the options stored all 23 settings (found $stored)" test "$stored" -eq 23
language=$(wine reg query "$key" /v Language 2>/dev/null | tr -d '\r' | awk '/REG_SZ/ {print $3}')
check "the stored language stays Deutsch" test "$language" = "Deutsch"
wine reg delete "$key" /f >/dev/null 2>&1
kill "$options" 2>/dev/null
wait "$options" 2>/dev/null

# --- /A: the system's password change, no window of its own --------------------------------
# The module's own copy of "mpr.dll" stands in for the system's, which Wine does not implement.
password_dir="$out/password"
mkdir -p "$password_dir"
cp "$module" "$password_dir/"
cp "$recording_mpr" "$password_dir/mpr.dll"
before=$(module_windows)
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mpr=n" timeout 60 wine "$password_dir/$(basename "$module")" /a 1234 \
  >>"$out/module.log" 2>&1
check "/a ends with exit code 0" test $? -eq 0
call=$(tr -d '\r' <"$password_dir/pwdchange.txt" 2>/dev/null)
check "/a 1234 calls PwdChangePasswordA(\"SCRSAVE\", 1234, 0, 0) (got: $call)" \
  test "$call" = "SCRSAVE 1234 0 0000000000000000"
check "/a leaves no window" test "$(module_windows)" -eq "$before"

echo "screenshots in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
