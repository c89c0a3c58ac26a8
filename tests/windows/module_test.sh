#!/usr/bin/env bash
# The Windows module under Wine, driven from outside the way the screensaver host and the
# user drive it: real windows on the test's X display, keys and pointer moves from xdotool,
# screenshots of the screen.
#   module_test.sh STATE_DIR MODULE PREVIEW_HOST SAVER_MESSAGES RECORDING_MPR \
#     MPR_WITHOUT_PASSWORD_CHANGE MESSAGE_BOXES POINTER_PROBE FAILING_OPENGL32 CONTENT_DIR OUT_DIR
# Screenshots go to OUT_DIR. Exits non-zero when a check fails. The machine-wide values that
# the test changes are put back when it ends.
set -uo pipefail
state=$1
module=$2
preview_host=$3
saver_messages=$4
recording_mpr=$5
mpr_without_password_change=$6
message_boxes=$7
pointer_probe=$8
failing_opengl32=$9
content=${10}
out=${11}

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

# Ends process $1 if it still runs (a case that failed), so that the next case does not meet
# it as a running copy.
finish() {
  if alive "$1"; then
    kill "$1" 2>/dev/null
    wait_gone "$1" 10 || kill -9 "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
  return 0
}

# Message boxes: the start-up box and the application's error box are titled
# "Quillmar Mobiles Screensaver", the scene's report "Quillmar Mobiles".
saver_title="Quillmar Mobiles Screensaver"
scene_title="Quillmar Mobiles"

# Waits until a box titled $1 is shown.
wait_for_box() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

box_shown() {
  xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

no_box() {
  ! box_shown "$1"
}

# Reads the first box titled $1 (see message_boxes.c) into $box_icon ("error", "other" or
# "none") and $box_text (its line breaks as spaces).
boxes_file="$out/boxes.txt"
windows_boxes_file=$(winepath -w "$boxes_file")
read_box() {
  box_icon=
  box_text=
  rm -f "$boxes_file"
  wine "$message_boxes" "$windows_boxes_file" >/dev/null 2>&1 || return 1
  local line
  line=$(tr -d '\r' <"$boxes_file" | awk -F '\t' -v title="$1" '$1 == "box" && $2 == title' | head -n 1)
  [ -n "$line" ] || return 1
  box_icon=$(cut -f 3 <<<"$line")
  box_text=$(cut -f 4- <<<"$line")
}

# Answers the box titled $1 with Enter, as the user does, and waits until that box has gone
# (another may follow it at once).
answer_box() {
  local window
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || return 1
  xdotool key Return
  for _ in $(seq 200); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# Whether the pointer shows for the window in the foreground: "shown" or "hidden" (see
# pointer_probe.c), "unknown" when the system cannot say.
pointer() {
  local state
  state=$(wine "$pointer_probe" 2>/dev/null | tr -d '\r')
  echo "${state:-unknown}"
}

# Whether the box titled $1 is on the screen for the user to see: its window is mapped and the
# screenshot of its place shows the light face of a dialog, not a window above it.
box_visible() {
  local window geometry face
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || return 1
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null |
    awk -F= '/^WIDTH/ {w=$2} /^HEIGHT/ {h=$2} /^X/ {x=$2} /^Y/ {y=$2} END {print w "x" h "+" x "+" y}')
  import -window root "$out/box.png"
  face=$(convert "$out/box.png" -crop "$geometry" +repage -colorspace Gray -format "%[fx:mean]" info:)
  awk -v f="$face" 'BEGIN { exit !(f > 0.6) }'
}

# Starts a preview host: a 320x240 window that closes when file $2 appears, its output in $1.
# Sets $host_pid, and $host_handle once the window is up (empty when it did not come up).
start_host() {
  wine "$preview_host" 320 240 "$(winepath -w "$2")" 120 >"$1" 2>&1 &
  host_pid=$!
  host_handle=
  for _ in $(seq 300); do
    # Wine's standard output ends lines with CR LF.
    host_handle=$(awk '/^host / {print $2}' "$1" 2>/dev/null | tr -d '\r')
    [ -n "$host_handle" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the host whose output is $1 has a 320x240 child: the preview in its window.
host_has_child() {
  for _ in $(seq 600); do
    grep -q '^child 320x240' "$1" && return 0
    sleep 0.1
  done
  return 1
}

# The machine-wide values of the build tree, put back when the test ends.
machine_key='HKLM\Software\ardyn\QuillmarScreensaver'
machine_value() {
  wine reg query "$machine_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"
}
machine_data_path=$(machine_value DataPath)
machine_ode_path=$(machine_value ODEPath)
restore_machine_value() {
  if [ -n "$2" ]; then
    wine reg add "$machine_key" /v "$1" /d "$2" /f >/dev/null 2>&1
  else
    wine reg delete "$machine_key" /v "$1" /f >/dev/null 2>&1
  fi
}
restore_machine_values() {
  restore_machine_value DataPath "$machine_data_path"
  restore_machine_value ODEPath "$machine_ode_path"
}
trap restore_machine_values EXIT

# --- /L: nothing at all --------------------------------------------------------------------
before=$(module_windows)
timeout 60 wine "$module" /l >>"$out/module.log" 2>&1
check "/l ends with exit code 0" test $? -eq 0
check "/l leaves no window" test "$(module_windows)" -eq "$before"

# --- /S: covers the screen, shows the mobile, ends on a key --------------------------------
xdotool mousemove 500 500
start_saver
check "/s covers the screen ($screen_size)" wait_for_saver
wait_for_picture "$out/saver.png"
check "/s shows a picture (deviation $deviation, mean $mean)" shows_picture
check "/s is still running without input" alive "$saver"

# A second saver while this one runs starts nothing.
timeout 60 wine "$module" /s >>"$out/module.log" 2>&1
check "a second /s ends at once with exit code 0" test $? -eq 0
check "the second /s made no second saver window" test "$(saver_windows)" -eq 1
check "the first saver still runs" alive "$saver"

xdotool key a
check "/s ends on a key" wait_gone "$saver" 20
stop_saver

# --- /S ends on every key, those pressed with Alt and F10 too ---------------------------------
# (The system sends these as WM_SYSKEYDOWN, not as WM_KEYDOWN.)
for keys in Alt_L F10 alt+x alt+F4; do
  start_saver
  wait_for_saver
  sleep 1
  xdotool key "$keys"
  check "/s ends on $keys" wait_gone "$saver" 20
  stop_saver
done

# --- /S hides the pointer while it runs; a click without movement does not end it ----------
xdotool mousemove 500 500
state=$(pointer)
check "before the saver the pointer shows (got: $state)" test "$state" = shown
start_saver
wait_for_saver
sleep 1.5
state=$(pointer)
check "/s hides the pointer while it runs (got: $state)" test "$state" = hidden
for button in 1 3 2; do
  xdotool click "$button"
  sleep 0.5
done
sleep 1
check "/s survives clicks of each button without movement" alive "$saver"
xdotool key a
check "/s ends on a key after the clicks" wait_gone "$saver" 20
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
  wait_for_picture "$out/saver-unknown-mode-$change.png"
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

# --- Without its data or physics library the saver tells what to set up and ends -----------
# The start-up box comes before any window of the saver; the preview shows nothing and ends.
# Each case deletes a machine-wide value (or sets it to another folder) and names the first
# sentence of the box (a pattern: the system's reason may follow); the advice that follows it
# names the value and what it should lead to.
machine_root='HKEY_LOCAL_MACHINE\Software\ardyn\QuillmarScreensaver'
empty_folder="$out/no-physics-library"
mkdir -p "$empty_folder"
windows_empty_folder=$(winepath -w "$empty_folder")
damaged_folder="$out/damaged-physics-library"
mkdir -p "$damaged_folder"
head -c 4096 /dev/urandom >"$damaged_folder/ode-Single.dll"
windows_damaged_folder=$(winepath -w "$damaged_folder")
# Where the machine key has no value, the module also looks beside itself, and the build
# folder holds a physics library: these cases run a copy of the module in a folder of its own.
built_module=$module
module="$out/lone-module/QuillmarMobiles.scr"
mkdir -p "$(dirname "$module")"
cp "$built_module" "$module"
while IFS='|' read -r what value setting problem held first; do
  if [ -n "$setting" ]; then
    wine reg add "$machine_key" /v "$value" /d "$setting" /f >/dev/null 2>&1
  else
    wine reg delete "$machine_key" /v "$value" /f >/dev/null 2>&1
  fi
  start_saver
  check "/s $what shows the start-up box" wait_for_box "$saver_title"
  read_box "$saver_title"
  advice="  Quillmar Mobiles $problem. Set the value \"$value\" of the key \
\"$machine_root\" in the registry to the folder that holds $held, or install Quillmar Mobiles again."
  # A first sentence that ends in "?*" is followed by the system's reason, with nothing of it
  # left unfilled.
  if [ "${first%\?\*}" != "$first" ]; then
    reason=${box_text#"${first%\?\*}"}
    reason=${reason%"$advice"}
    check "/s $what: the box says what failed, why, and what to set (got: $box_text)" \
      test "$box_text" = "${first%\?\*}$reason$advice" -a -n "$reason" -a "${reason#*%1}" = "$reason"
  else
    check "/s $what: the box says what failed and what to set (got: $box_text)" \
      test "$box_text" = "$first$advice"
  fi
  check "/s $what: the box shows the error icon (got: $box_icon)" test "$box_icon" = error
  check "/s $what shows no saver window" test "$(saver_windows)" -eq 0
  answer_box "$saver_title"
  check "/s $what ends after the box" wait_gone "$saver" 20
  wait "$saver"
  status=$?
  check "/s $what ends with exit code 1 (got: $status)" test "$status" -eq 1
  finish "$saver"
  timeout 60 wine "$module" /p >>"$out/module.log" 2>&1
  status=$?
  check "/p $what ends by itself with exit code 1 (got: $status)" test "$status" -eq 1
  restore_machine_values
done <<EOT
without "DataPath"|DataPath||cannot find its data files|them|Unable to open key "$machine_root" and access value "DataPath"
without "ODEPath"|ODEPath||cannot find its physics library|"ode-Single.dll"|Unable to open key "$machine_root" and access value "ODEPath"
with no physics library in "ODEPath"|ODEPath|$windows_empty_folder|cannot find its physics library|"ode-Single.dll"|The physics library "$windows_empty_folder\\ode-Single.dll" does not exist.
with a damaged physics library in "ODEPath"|ODEPath|$windows_damaged_folder|cannot use its physics library|a working copy of "ode-Single.dll"|The physics library "$windows_damaged_folder\\ode-Single.dll" is there but could not be loaded (the file is damaged or not made for this system): ?*
EOT
module=$built_module

# --- A data file that cannot be read: told once with what to set, then the saver ends ---------
# A data folder that is a copy of the shipped one without Calvane's wing (the stored model
# Calvane), one whose wing is damaged, and "DataPath" naming a folder that is not there. The
# saver's box names the file and the value to set, comes once, goes on Escape, and the saver
# ends with exit code 1 without showing its window; the preview shows no box at all and lives
# in the host's window until the host goes.
data_without_mesh="$out/data-without-calvane"
cp -r "$content" "$data_without_mesh"
rm "$data_without_mesh/Mobiles/Calvane/Models/Wing.obj"
data_damaged_mesh="$out/data-damaged-calvane"
cp -r "$content" "$data_damaged_mesh"
printf 'v 1 2\nf 1 2 99\n' >"$data_damaged_mesh/Mobiles/Calvane/Models/Wing.obj"
data_missing="$out/no-data-folder"
advice="Quillmar Mobiles cannot read its data files. Set the value \"DataPath\" of the key \
\"$machine_root\" in the registry to the folder that holds them, or install Quillmar Mobiles again."
while IFS='|' read -r what folder model mesh; do
  windows_data=$(winepath -w "$folder")
  wine reg add "$machine_key" /v DataPath /d "$windows_data" /f >/dev/null 2>&1
  wine reg add "$key" /v MobileModel /t REG_DWORD /d "$model" /f >/dev/null 2>&1
  mesh_file="\"$windows_data\\Mobiles\\$mesh\""
  start_saver
  check "/s with $what shows a box" wait_for_box "$saver_title"
  read_box "$saver_title"
  import -window root "$out/data-file-box-$model-${folder##*/}.png"
  check "/s with $what: the box names the file (got: $box_text)" \
    test "${box_text#*"$mesh_file"}" != "$box_text"
  check "/s with $what: the box says which value to set" \
    test "${box_text%"$advice"}" != "$box_text"
  check "/s with $what: the box shows the error icon (got: $box_icon)" test "$box_icon" = error
  state=$(pointer)
  check "/s with $what: the pointer shows with the box (got: $state)" test "$state" = shown
  check "/s with $what shows no saver window" test "$(saver_windows)" -eq 0
  window=$(xdotool search --onlyvisible --name "^$saver_title\$" 2>/dev/null | head -n 1)
  xdotool key Escape
  status=none
  wait_gone "$saver" 20 && { wait "$saver"; status=$?; }
  check "/s with $what ends after Escape answers the box" test "$status" != none
  check "/s with $what ends with exit code 1 (got: $status)" test "$status" = 1
  check "/s with $what showed the box once" no_box "$saver_title"
  finish "$saver"

  stop_file="$out/$model-host.stop"
  rm -f "$stop_file"
  start_host "$out/$model-host.log" "$stop_file"
  wine "$module" /p "$host_handle" >>"$out/module.log" 2>&1 &
  preview=$!
  check "/p with $what lives in the host's window" host_has_child "$out/$model-host.log"
  box_seen=no
  for _ in $(seq 30); do
    box_shown "$saver_title" && box_seen=yes
    box_shown "$scene_title" && box_seen=yes
    sleep 0.1
  done
  check "/p with $what shows no box" test "$box_seen" = no
  touch "$stop_file"
  check "/p with $what ends with the host's window" wait_gone "$preview" 20
  finish "$preview"
  finish "$host_pid"
done <<EOT
Calvane's wing missing|$data_without_mesh|0|Calvane\\Models\\Wing.obj
Calvane's wing damaged|$data_damaged_mesh|0|Calvane\\Models\\Wing.obj
"DataPath" naming no folder|$data_missing|3|Ondrel\\Models\\Wing1.obj
EOT
wine reg delete "$key" /f >/dev/null 2>&1
restore_machine_values

# --- A stored mode below -1 with mode change on: the error box, then the saver --------------
wine reg add "$key" /v ActScreenMode /t REG_DWORD /d 0xfffffffb /f >/dev/null 2>&1
wine reg add "$key" /v DoModeChange /t REG_DWORD /d 1 /f >/dev/null 2>&1
start_saver
check "/s with stored mode -5 shows the application's error box" wait_for_box "$saver_title"
read_box "$saver_title"
check "the box says the mode is outside the list (got: $box_text)" \
  test "$box_text" = "List index out of bounds (-5)"
check "the box shows the error icon (got: $box_icon)" test "$box_icon" = error
state=$(pointer)
check "while the box is up the pointer shows (got: $state)" test "$state" = shown
check "the box is on the screen" box_visible "$saver_title"
answer_box "$saver_title"
check "after the box the saver covers the screen" wait_for_saver
wait_for_picture "$out/saver-mode-below.png"
state=$(pointer)
check "after the box the saver hides the pointer again (got: $state)" test "$state" = hidden
corner=$(convert "$out/saver-mode-below.png" -crop 64x64+1200+900 -format "%[fx:mean]" info:)
check "after the box the picture fills the screen (corner $corner)" \
  awk -v c="$corner" 'BEGIN { exit !(c > 0.1) }'
xdotool key a
check "after the box the saver ends on a key" wait_gone "$saver" 20
wait "$saver"
status=$?
check "after the box the saver ends with exit code 0 (got: $status)" test "$status" -eq 0
finish "$saver"
wine reg delete "$key" /f >/dev/null 2>&1

# --- OpenGL cannot start in the window: the saver says so, the preview ends quietly ----------
# The module runs from a folder of its own beside a stand-in "opengl32.dll" that offers no pixel
# format, or no context (failing_opengl32.c). The saver shows the pointer for its box, says
# what failed and why, and ends without showing a window; the preview ends without a box.
gl_dir="$out/failing-opengl"
mkdir -p "$gl_dir"
cp "$module" "$gl_dir/"
cp "$failing_opengl32" "$gl_dir/opengl32.dll"
gl_module="$gl_dir/$(basename "$module")"
while IFS='|' read -r step failure; do
  said="OpenGL cannot start, so the screensaver cannot be shown. $failure: "
  FAILING_OPENGL_AT=$step WINEDLLOVERRIDES="$WINEDLLOVERRIDES;opengl32=n" wine "$gl_module" /s \
    >>"$out/module.log" 2>&1 &
  saver=$!
  check "/s without an OpenGL $step shows a box" wait_for_box "$saver_title"
  read_box "$saver_title"
  reason=${box_text#"$said"}
  check "/s without an OpenGL $step: the box says what failed and the system's reason (got: $box_text)" \
    test "$reason" != "$box_text" -a -n "$reason"
  check "/s without an OpenGL $step: the box shows the error icon (got: $box_icon)" \
    test "$box_icon" = error
  state=$(pointer)
  check "/s without an OpenGL $step: the pointer shows with the box (got: $state)" \
    test "$state" = shown
  check "/s without an OpenGL $step: the box is on the screen" box_visible "$saver_title"
  check "/s without an OpenGL $step shows no saver window" test "$(saver_windows)" -eq 0
  answer_box "$saver_title"
  # (A saver that stays after its box must not hold up the test: its status is then "none".)
  status=none
  wait_gone "$saver" 20 && { wait "$saver"; status=$?; }
  check "/s without an OpenGL $step ends after the box" test "$status" != none
  check "/s without an OpenGL $step ends with exit code 1 (got: $status)" test "$status" = 1
  finish "$saver"

  stop_file="$out/failing-opengl-$step.stop"
  start_host "$out/failing-opengl-$step-host.log" "$stop_file"
  FAILING_OPENGL_AT=$step WINEDLLOVERRIDES="$WINEDLLOVERRIDES;opengl32=n" wine "$gl_module" /p \
    "$host_handle" >>"$out/module.log" 2>&1 &
  preview=$!
  # It is watched for a box until it ends (for up to 30 seconds).
  box_seen=no
  for _ in $(seq 300); do
    alive "$preview" || break
    box_shown "$saver_title" && box_seen=yes
    sleep 0.1
  done
  status=none
  alive "$preview" || { wait "$preview"; status=$?; }
  check "/p without an OpenGL $step ends by itself" test "$status" != none
  check "/p without an OpenGL $step ends with exit code 1 (got: $status)" test "$status" = 1
  check "/p without an OpenGL $step shows no box" test "$box_seen" = no
  finish "$preview"
  touch "$stop_file"
  finish "$host_pid"
done <<'EOT'
pixel-format|The window offers no OpenGL pixel format with depth and stencil buffers
context|No OpenGL context can be made for the window
EOT

# --- /S drops a WM_CLOSE while it sets itself up and ignores SC_CLOSE and SC_SCREENSAVE -----
timeout 120 wine "$saver_messages" "$(winepath -w "$module")" >"$out/saver_messages.log" 2>&1
status=$?
cat "$out/saver_messages.log"
check "/s survives an early WM_CLOSE, SC_CLOSE and SC_SCREENSAVE; a later WM_CLOSE ends it" \
  test "$status" -eq 0

# --- /P: a child of the host's window, of its size, ending with it -------------------------
stop_file="$out/host.stop"
start_host "$out/host.log" "$stop_file"
handle=$host_handle
check "the host window is up" test -n "$handle"
wine "$module" /p "$handle" >>"$out/module.log" 2>&1 &
preview=$!
check "/p $handle lives in the host's window with its size (320x240)" host_has_child "$out/host.log"
# The preview shows the plain colour 0x996600 (red 0, green 102, blue 153) behind the mobile.
# A picture painted before the first step still has the glare's white overlay at half
# strength, so the check looks again until the overlay has its own value.
preview_colour() {
  awk -v c="$background" 'BEGIN { split(c, v, " "); exit !(v[1] <= 8 && v[2] >= 94 && v[2] <= 110 && v[3] >= 145 && v[3] <= 161) }'
}
for _ in $(seq 20); do
  wait_for_picture "$out/preview.png" 320x240+40+40 0.02 || break
  background=$(convert "$out/preview.png" -crop 8x8+4+4 -format "%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]" info:)
  preview_colour && break
  sleep 0.5
done
check "/p shows the preview colour (corner: $background)" preview_colour
check "/p shows the mobile over it (deviation $deviation)" \
  awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }'
touch "$stop_file"
check "the host went" wait_gone "$host_pid" 20
check "/p ends when the host's window goes" wait_gone "$preview" 20
kill "$preview" "$host_pid" 2>/dev/null
wait "$preview" "$host_pid" 2>/dev/null

# --- /P with a handle that is no window: it ends at once with exit code 1, without a box -----
# (the host's window that has gone, 0, a number that was never a window's)
for parameters in "/p $handle" "/p 0" "/p:0" "/p 305419896" "/p:$handle"; do
  # shellcheck disable=SC2086
  timeout 60 wine "$module" $parameters >>"$out/module.log" 2>&1
  status=$?
  check "$parameters (no window) ends at once with exit code 1 (got: $status)" test "$status" -eq 1
  check "$parameters (no window) leaves no box" no_box "$saver_title"
done

# --- /P without a usable handle: no host, so nothing is shown; it runs until it is ended ----
# A handle that is no number is refused in the application's error box first (the box may come
# again when the form is shown). Its window is never seen, so it draws nothing (the frame log
# stays empty): the preview has got past its boxes once none has come for five seconds.
frame_log="$out/preview-frames.log"
while IFS='|' read -r parameters refusal; do
  rm -f "$frame_log"
  # shellcheck disable=SC2086
  QUILLMAR_FRAME_LOG=$(winepath -w "$frame_log") wine "$module" $parameters >>"$out/module.log" 2>&1 &
  preview=$!
  if [ -n "$refusal" ]; then
    check "$parameters shows the application's error box" wait_for_box "$saver_title"
    read_box "$saver_title"
    check "$parameters: the box says why (got: $box_text)" test "$box_text" = "$refusal"
    check "$parameters: the box shows the error icon (got: $box_icon)" test "$box_icon" = error
  fi
  # Every box the preview shows says the same and goes on Enter.
  quiet=0
  for _ in $(seq 600); do
    if box_shown "$saver_title"; then
      quiet=0
      read_box "$saver_title"
      [ "$box_text" = "$refusal" ] || break
      answer_box "$saver_title" || break
    fi
    quiet=$((quiet + 1))
    [ "$quiet" -ge 50 ] && break
    sleep 0.1
  done
  check "$parameters: no other box comes" test "$quiet" -ge 50
  noted=0
  [ -f "$frame_log" ] && noted=$(wc -l <"$frame_log")
  check "$parameters: the preview, never seen, draws nothing (frames: $noted)" test "$noted" -eq 0
  check "$parameters: no box is left" no_box "$saver_title"
  check "$parameters: no window of the module is shown" \
    test "$(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null | wc -l)" -eq 0
  check "$parameters: the preview still runs" alive "$preview"
  finish "$preview"
done <<'EOT'
/p|
/p:x|
/p 12x4|'12x4' is not a valid integer value
EOT

# --- /C: the options window in the stored language; closing it stores every setting but the
# machine's default of smooth edges, which the user did not choose ---------------------------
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
check "closing the options stored the 26 settings but SmoothEdges (found $stored)" \
  test "$stored" -eq 26
check "... SmoothEdges, the machine's default, is not stored" \
  bash -c "! wine reg query '$key' /v SmoothEdges >/dev/null 2>&1"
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

# --- /A that cannot change the password: a box saying why, exit code 1 ----------------------
# Each case runs the module from a folder of its own, with the library given as "mpr.dll"
# ("-" for none: the system's is then switched off too).
while IFS='|' read -r what library parameters message; do
  case_dir="$out/password-$what"
  mkdir -p "$case_dir"
  cp "$module" "$case_dir/"
  overrides="$WINEDLLOVERRIDES;mpr="
  if [ "$library" != - ]; then
    cp "$library" "$case_dir/mpr.dll"
    overrides="$WINEDLLOVERRIDES;mpr=n"
  fi
  # shellcheck disable=SC2086
  WINEDLLOVERRIDES=$overrides wine "$case_dir/$(basename "$module")" $parameters \
    >>"$out/module.log" 2>&1 &
  password=$!
  check "$parameters ($what) shows a box" wait_for_box "$saver_title"
  read_box "$saver_title"
  check "$parameters ($what): the box says \"$message\" (got: $box_text)" \
    test "$box_text" = "$message"
  check "$parameters ($what): the box shows the error icon (got: $box_icon)" test "$box_icon" = error
  answer_box "$saver_title"
  check "$parameters ($what) ends after the box" wait_gone "$password" 20
  wait "$password"
  status=$?
  check "$parameters ($what) ends with exit code 1 (got: $status)" test "$status" -eq 1
  check "$parameters ($what) did not change the password" test ! -e "$case_dir/pwdchange.txt"
  finish "$password"
done <<EOT
no-mpr|-|/a 1234|Error accessing mpr.dll
no-function|$mpr_without_password_change|/a 1234|Function PwdChangePasswordA in mpr.dll not found
no-handle|$recording_mpr|/a|'' is not a valid integer value
bad-handle|$recording_mpr|/a 12x4|'12x4' is not a valid integer value
EOT

echo "screenshots in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
