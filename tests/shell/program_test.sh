#!/usr/bin/env bash
# The Linux program as a user meets it, on a private X display: a window that shows the
# mobile, follows a resize and ends on Escape, on SIGTERM and when its window is destroyed;
# drawing inside another program's window, and ending when that window goes; drawing into a
# file without a display; the frame rate drawn in a corner with --fps, and no pause with
# --delay 0; settings saved with --save and shown by the next run; and the
# messages for wrong options, a settings file that cannot be written, no EGL driver, a display
# without GLX and machine-wide settings that lack what the program needs.
#   program_test.sh PROGRAM WORK_DIR   (run on a private display: support/on_private_display.sh)
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
# A settings folder of the test's own: every run starts from a fresh account's settings and
# nothing is left in the user's.
export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/quillmar-mobiles/settings.reg"

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The id of the program's window, once it is mapped.
window_of() {
  local pid=$1
  for _ in $(seq 300); do
    local id
    id=$(xdotool search --sync --onlyvisible --pid "$pid" --class QuillmarMobiles 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Whether a screenshot of the window shows more than one colour.
shows_something() {
  local id=$1 file=$2
  import -window "$id" "$file" 2>/dev/null || return 1
  local colours
  colours=$(identify -format "%k" "$file")
  [ "$colours" -gt 2 ]
}

# Whether the window comes to show more than one colour within 20 seconds: the first frame
# takes a while on a loaded machine or in a sanitized build.
comes_to_show() {
  local id=$1 file=$2
  for _ in $(seq 40); do
    shows_something "$id" "$file" && return 0
    sleep 0.5
  done
  return 1
}

wait_exit() {
  local pid=$1
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  return 124
}

# A window of its own: it shows the mobile, follows a resize and ends on SIGTERM.
"$program" --size 400x300 --model Pellar --seed 1 >"$work/window.log" 2>&1 &
pid=$!
if id=$(window_of $pid); then
  comes_to_show "$id" "$work/window.png" || fail "the window shows nothing"
  xdotool windowsize "$id" 520 380
  sleep 1
  size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = "520x380" ] || fail "the window is $size after the resize"
  comes_to_show "$id" "$work/resized.png" || fail "the resized window shows nothing"
  [ "$(identify -format %wx%h "$work/resized.png")" = "520x380" ] || fail "screenshot size"
  kill -TERM $pid
  wait_exit $pid || fail "SIGTERM did not end it cleanly (status $?)"
else
  fail "no window appeared"; cat "$work/window.log" >&2; kill $pid 2>/dev/null
fi

# No pause after the frames, with the frame rate drawn: it runs, shows the text in its lower
# left corner and ends on SIGTERM.
"$program" --size 320x240 --seed 9 --delay 0 --fps >"$work/nodelay.log" 2>&1 &
pid=$!
if id=$(window_of $pid); then
  comes_to_show "$id" "$work/nodelay.png" || fail "the window with --delay 0 shows nothing"
  white=0
  for _ in $(seq 20); do
    import -window "$id" "$work/nodelay.png" 2>/dev/null &&
      white=$(convert "$work/nodelay.png" -crop 160x40+0+200 +repage -fill black +opaque white \
        -format "%[fx:mean*w*h]" info:)
    [ "${white%.*}" -gt 100 ] && break
    sleep 0.5
  done
  [ "${white%.*}" -gt 100 ] || fail "the window with --fps shows no text in its corner"
  kill -TERM $pid
  wait_exit $pid || fail "--delay 0: SIGTERM did not end it cleanly (status $?)"
else
  fail "no window with --delay 0"; cat "$work/nodelay.log" >&2; kill $pid 2>/dev/null
fi

# Escape ends it, and so does destroying its window.
for how in key destroy; do
  "$program" --size 200x150 --seed 2 >"$work/$how.log" 2>&1 &
  pid=$!
  if id=$(window_of $pid); then
    if [ $how = key ]; then xdotool key --window "$id" Escape; else xdotool windowclose "$id"; fi
    wait_exit $pid || fail "ending by $how: status $?"
  else
    fail "no window for the $how case"; kill $pid 2>/dev/null
  fi
done

# Inside another program's window, by option and by XSCREENSAVER_WINDOW.
"$program" --size 300x200 --seed 3 >"$work/host.log" 2>&1 &
host=$!
if id=$(window_of $host); then
  "$program" --window-id "$id" --model Calvane >"$work/guest.log" 2>&1 &
  guest=$!
  sleep 2
  kill -0 $guest 2>/dev/null || fail "the guest ended: $(cat "$work/guest.log")"
  kill -INT $guest
  wait_exit $guest || fail "SIGINT did not end the guest cleanly"
  XSCREENSAVER_WINDOW=$id "$program" >"$work/hack.log" 2>&1 &
  hack=$!
  sleep 2
  kill -0 $hack 2>/dev/null || fail "the XSCREENSAVER_WINDOW guest ended: $(cat "$work/hack.log")"
  kill -TERM $hack
  wait_exit $hack || fail "the XSCREENSAVER_WINDOW guest did not end cleanly"
  kill -TERM $host
  wait_exit $host
else
  fail "no host window"; kill $host 2>/dev/null
fi

# Another program's window going away under the guest: the guest ends on its own, status 0.
"$program" --size 300x200 --seed 6 >"$work/host2.log" 2>&1 &
host=$!
if id=$(window_of $host); then
  "$program" --window-id "$id" --seed 7 >"$work/orphan.log" 2>&1 &
  guest=$!
  sleep 2
  if kill -0 $guest 2>/dev/null; then
    kill -KILL $host
    wait $host 2>/dev/null
    wait_exit $guest
    status=$?
    [ $status = 0 ] || fail "the guest of a host that went gave status $status: $(cat "$work/orphan.log")"
  else
    fail "the guest ended before its host: $(cat "$work/orphan.log")"
    kill -KILL $host 2>/dev/null
  fi
else
  fail "no second host window"; kill $host 2>/dev/null
fi

# A window that does not exist.
"$program" --window-id 0x7ffffff >"$work/nowindow.log" 2>&1
status=$?
[ $status = 1 ] || fail "a missing window gave status $status"
grep -q "There is no X window" "$work/nowindow.log" || fail "message: $(cat "$work/nowindow.log")"
# A saver host passes --root with its own window in XSCREENSAVER_WINDOW: that window is taken,
# not the root window (a missing one shows it).
XSCREENSAVER_WINDOW=0x7ffffff "$program" --root >"$work/hostroot.log" 2>&1
status=$?
[ $status = 1 ] || fail "--root with XSCREENSAVER_WINDOW gave status $status"
grep -q "There is no X window" "$work/hostroot.log" || fail "message: $(cat "$work/hostroot.log")"

# Into a file, without any display.
env -u DISPLAY "$program" --render "$work/frame.png" --size 320x200 --seconds 1 --seed 4 \
  >"$work/render.log" 2>&1 || fail "--render: $(cat "$work/render.log")"
[ "$(identify -format %wx%h "$work/frame.png" 2>/dev/null)" = "320x200" ] || fail "--render size"

# --fps draws the frame rate into the picture's lower left corner and nowhere else; without it
# the picture is the same byte for byte, with --delay or not.
fps_run() {
  env -u DISPLAY "$program" --render "$work/$1.png" --size 320x240 --seconds 0.5 --seed 8 \
    "${@:2}" >"$work/$1.log" 2>&1 || fail "--render for $1: $(cat "$work/$1.log")"
}
fps_run plain
fps_run plain-again --delay 0
fps_run fps --fps
cmp -s "$work/plain.png" "$work/plain-again.png" || fail "two pictures without --fps differ"
cmp -s "$work/plain.png" "$work/fps.png" && fail "--fps drew nothing into the picture"
# The block of the two lines of text, 4 pixels from the edges, fits in 160 x 40 pixels at this
# size.
outside_corner() { convert "$1" -fill black -draw "rectangle 0,200 159,239" rgba:-; }
cmp -s <(outside_corner "$work/plain.png") <(outside_corner "$work/fps.png") ||
  fail "--fps changed the picture outside its corner"
corner_white=$(convert "$work/fps.png" -crop 160x40+0+200 +repage -fill black +opaque white \
  -format "%[fx:mean*w*h]" info:)
[ "${corner_white%.*}" -gt 100 ] || fail "--fps shows no white text in the corner ($corner_white)"

# Settings given as options hold for their run only; --save stores them, and a plain run
# afterwards shows what was saved: the same picture as the run with the options.
chosen=(--model Stellor --view-distance 2.5 --backcolor '#336699' --environment-style monochrome)
draw() {
  env -u DISPLAY "$program" --render "$work/$1.png" --size 160x120 --seconds 0.5 --seed 5 \
    "${@:2}" >"$work/$1.log" 2>&1 || fail "--render for $1: $(cat "$work/$1.log")"
}
draw with-options "${chosen[@]}"
draw before-save
[ -e "$settings" ] && fail "a run without --save wrote $settings"
cmp -s "$work/with-options.png" "$work/before-save.png" && fail "the options changed nothing"
env -u DISPLAY "$program" "${chosen[@]}" --save >"$work/save.log" 2>&1
status=$?
[ $status = 0 ] || fail "--save: status $status"
grep -qF "saved the settings in $settings" "$work/save.log" || fail "--save says: $(cat "$work/save.log")"
grep -q '^"MobileModel"=dword:00000002' "$settings" || fail "MobileModel not saved"
grep -q '^"ViewDistance"=hex:00,00,20,40' "$settings" || fail "ViewDistance not saved"
cp "$settings" "$work/saved.reg"
draw after-save
cmp -s "$work/with-options.png" "$work/after-save.png" || fail "a plain run after --save differs"
draw changed-once --view-distance 1
cmp -s "$work/saved.reg" "$settings" || fail "a run with options changed the saved settings"

# Wrong options say what is wrong.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  "$program" $args >"$work/option.log" 2>&1
  status=$?
  [ $status = 2 ] || fail "$args: status $status"
  grep -q -- "$message" "$work/option.log" || fail "$args: $(head -1 "$work/option.log")"
done <<'CASES'
--size 10x10|--size takes WIDTHxHEIGHT
--seconds -1|--seconds takes a number
--mobile-seed x|--mobile-seed takes a whole number from 0 to 2147483647, not "x"
--bogus|unknown option "--bogus"
--window-id zzz|--window-id takes a number
--view-distance 9|--view-distance takes a number from 0.1 to 4, not "9"
--has-shadows maybe|--has-shadows takes true or false
--backcolor red|--backcolor takes a colour as #RRGGBB
--environment-style 3|--environment-style takes Monochrome, BgImage or SkyBox
--view-height|--view-height needs a value
--seed zzz|--seed takes a number, not "zzz"
--delay -1|--delay takes a number of microseconds from 0 to 10000000, not "-1"
--delay soon|--delay takes a number of microseconds from 0 to 10000000, not "soon"
--delay 2.5|--delay takes a number of microseconds
--delay|--delay needs a value
CASES
XSCREENSAVER_WINDOW=zzz "$program" >"$work/option.log" 2>&1
status=$?
[ $status = 2 ] || fail "XSCREENSAVER_WINDOW=zzz: status $status"
grep -q 'XSCREENSAVER_WINDOW takes a number, not "zzz"' "$work/option.log" ||
  fail "XSCREENSAVER_WINDOW=zzz: $(head -1 "$work/option.log")"

# Without a display and without --render; a picture that cannot be written.
env -u DISPLAY "$program" >"$work/nodisplay.log" 2>&1
status=$?
[ $status = 1 ] || fail "no display: status $status"
grep -q "No X display is named: set DISPLAY" "$work/nodisplay.log" || fail "no display: $(cat "$work/nodisplay.log")"
env -u DISPLAY "$program" --render "$work/missing/x.png" --size 64x48 --seconds 0.1 \
  >"$work/nowrite.log" 2>&1
status=$?
[ $status = 1 ] || fail "unwritable picture: status $status"
grep -q "Cannot write the image file" "$work/nowrite.log" || fail "unwritable: $(cat "$work/nowrite.log")"
cmp -s "$work/saved.reg" "$settings" || fail "a wrong option changed the saved settings"

# --save where the settings folder cannot be made (a file is in its place): status 1, the message
# names the file, and the file in the way is left as it was.
echo "a file, not a folder" >"$work/not-a-folder"
XDG_CONFIG_HOME="$work/not-a-folder" env -u DISPLAY "$program" --model Pellar --save \
  >"$work/savefail.log" 2>&1
status=$?
[ $status = 1 ] || fail "--save that cannot write: status $status"
grep -qF "the settings could not be saved in \"$work/not-a-folder/quillmar-mobiles/settings.reg\" (cannot make the folder \"$work/not-a-folder/quillmar-mobiles\": Not a directory)." \
  "$work/savefail.log" || fail "--save that cannot write: $(cat "$work/savefail.log")"
grep -q "HKEY_\|Unable to open key" "$work/savefail.log" &&
  fail "--save that cannot write names the key, not the file: $(cat "$work/savefail.log")"
grep -q "saved the settings" "$work/savefail.log" && fail "--save that cannot write told of success"
[ "$(cat "$work/not-a-folder")" = "a file, not a folder" ] || fail "--save changed the file in the way"

# --render where EGL finds no driver: status 1 and what failed, no picture.
env -u DISPLAY __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json \
  __EGL_VENDOR_LIBRARY_DIRS=/nonexistent "$program" --render "$work/noegl.png" --size 64x48 \
  --seconds 0.1 >"$work/noegl.log" 2>&1
status=$?
[ $status = 1 ] || fail "no EGL driver: status $status"
grep -q "^quillmar-mobiles: No off-screen OpenGL context can be made with EGL" \
  "$work/noegl.log" || fail "no EGL driver: $(cat "$work/noegl.log")"
[ -e "$work/noegl.png" ] && fail "no EGL driver: a picture was written"

# An X display without GLX: status 1 and the reason, on a display of its own, which ends with
# the program.
"$(dirname "$0")/../support/on_private_display.sh" "-screen 0 640x480x24 -extension GLX" \
  "$program" --size 64x48 >"$work/noglx.log" 2>&1
status=$?
[ $status = 1 ] || fail "a display without GLX: status $status"
grep -q "has no OpenGL (its server lacks the GLX extension)" \
  "$work/noglx.log" || fail "a display without GLX: $(cat "$work/noglx.log")"

# A copy of the program beside machine-wide settings that lack what it needs: the message
# names what is missing and the file to set it in, and the program ends with status 1.
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
copy="$work/copy"
mkdir -p "$copy"
cp "$program" "$copy/quillmar-mobiles"
ode_line=$(grep '^"ODEPath"=' "$machine_file")
data_line=$(grep '^"DataPath"=' "$machine_file")
key='HKEY_LOCAL_MACHINE\Software\ardyn\QuillmarScreensaver'
advice="in the file \"$copy/quillmar-mobiles.reg\""
# The machine file of the build with only the lines named: DATA, ODE, NOLIB (an ODEPath without
# the library), BROKEN (a damaged line); "none" for no file at all.
write_machine_file() {
  rm -f "$copy"/quillmar-mobiles.reg*
  [ "$1" = none ] && return
  {
    printf 'Windows Registry Editor Version 5.00\n\n[%s]\n' "$key"
    for line in $1; do
      case $line in
        DATA) printf '%s\n' "$data_line" ;;
        ODE) printf '%s\n' "$ode_line" ;;
        NOLIB) printf '"ODEPath"="%s"\n' "$work" ;;
        BROKEN) printf '"ODEPath"=no quotes\n' ;;
      esac
    done
  } >"$copy/quillmar-mobiles.reg"
}
while IFS='|' read -r name lines message; do
  write_machine_file "$lines"
  [ "$lines" = none ] || cp "$copy/quillmar-mobiles.reg" "$work/machine-before.reg"
  env -u DISPLAY "$copy/quillmar-mobiles" --render "$work/machine.png" --size 64x48 \
    --seconds 0.1 >"$work/machine-$name.log" 2>&1
  status=$?
  [ $status = 1 ] || fail "machine file $name: status $status"
  grep -qF -- "$message" "$work/machine-$name.log" ||
    fail "machine file $name: $(cat "$work/machine-$name.log")"
  grep -qF -- "$advice" "$work/machine-$name.log" ||
    fail "machine file $name: no advice naming the file"
  if [ "$lines" != none ]; then
    cmp -s "$work/machine-before.reg" "$copy/quillmar-mobiles.reg" ||
      fail "machine file $name was changed or moved"
  fi
done <<CASES
no-DataPath|ODE|Unable to open key "$key" and access value "DataPath"
no-ODEPath|DATA|Unable to open key "$key" and access value "ODEPath"
no-library|DATA NOLIB|The physics library "$work/libode.so" does not exist.
no-file|none|Unable to open key "$key" for read
damaged-line|DATA BROKEN|has a damaged line 5 ("ODEPath"=no quotes); that line is not used.
CASES
[ -e "$work/machine.png" ] && fail "a picture was drawn without the machine-wide settings"

if [ $failures -gt 0 ]; then
  for log in "$work"/*.log; do
    echo "--- $log" >&2
    cat "$log" >&2
  done
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
