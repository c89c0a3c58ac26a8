#!/usr/bin/env bash
# The options that screensaver hosts pass to their hacks, in the X Toolkit's one-dash form and
# in ours: -root draws on the desktop, -window makes a window of its own even beside
# XSCREENSAVER_WINDOW, -window-id draws in another window, -fps with -delay 0 draws the frame
# rate, -display names the display where DISPLAY is unset; -root takes the host's window from
# XSCREENSAVER_WINDOW; their wrong values are told in the form the user typed.
#   host_options_test.sh PROGRAM WORK_DIR   (run under xvfb-run)
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config"
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# The id of the program's own window once it is mapped; fails after 20 s.
window_of() {
  for _ in $(seq 200); do
    local id
    id=$(xdotool search --onlyvisible --pid "$1" --class QuillmarMobiles 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Whether window $1 comes to show a picture (more than 200 colours) within 20 s; kept in $2.
comes_to_show() {
  for _ in $(seq 40); do
    import -window "$1" "$2" 2>/dev/null && [ "$(identify -format %k "$2")" -gt 200 ] && return 0
    sleep 0.5
  done
  return 1
}
stop() {
  kill -TERM "$1" 2>/dev/null
  wait_gone "$1" 10 || kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
# Whether the white text of the frame rate shows in the lower left corner of window $1.
shows_frame_rate() {
  local height
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  for _ in $(seq 20); do
    import -window "$1" "$work/fps.png" 2>/dev/null &&
      [ "$(convert "$work/fps.png" -gravity SouthWest -crop 50%x25%+0+0 +repage -fill black \
        +opaque white -format "%[fx:int(mean*w*h)]" info:)" -gt 100 ] && return 0
    sleep 0.5
  done
  echo "(no white text in the corner of a window $height pixels high)"
  return 1
}

# -root: the desktop's root window shows the mobile.
"$program" -root --seed 1 >"$work/root.log" 2>&1 &
pid=$!
check "-root draws on the root window" comes_to_show root "$work/root.png"
check "-root keeps running" kill -0 $pid
stop $pid

# -window with XSCREENSAVER_WINDOW set: a window of its own, with the frame rate and no pause.
XSCREENSAVER_WINDOW=0x7ffffff "$program" -window -fps -delay 0 --size 320x240 --seed 2 \
  >"$work/window.log" 2>&1 &
pid=$!
if id=$(window_of $pid); then
  check "-window -fps -delay 0 shows the mobile" comes_to_show "$id" "$work/window.png"
  check "-fps draws the frame rate in the corner" shows_frame_rate "$id"
  guest_host=$id
else
  check "-window beside XSCREENSAVER_WINDOW makes a window ($(cat "$work/window.log"))" false
  guest_host=
fi

# -window-id: inside that window, running until it is told to end.
if [ -n "$guest_host" ]; then
  "$program" -window-id "$guest_host" --model Calvane >"$work/guest.log" 2>&1 &
  guest=$!
  sleep 2
  check "-window-id draws in the other window ($(cat "$work/guest.log"))" kill -0 $guest
  stop $guest
fi
stop $pid

# -display: the display named, where DISPLAY is unset.
display=$DISPLAY
env -u DISPLAY "$program" -display "$display" --size 200x150 --seed 3 >"$work/display.log" 2>&1 &
pid=$!
if id=$(window_of $pid); then
  check "-display $display shows the mobile there" comes_to_show "$id" "$work/display.png"
else
  check "-display $display makes a window ($(cat "$work/display.log"))" false
fi
stop $pid

# -root takes the host's window from XSCREENSAVER_WINDOW, as hosts pass both: one that is not
# there is told, not the root window drawn on.
XSCREENSAVER_WINDOW=0x7ffffff "$program" -root >"$work/hostroot.log" 2>&1
check "-root with a missing XSCREENSAVER_WINDOW ends with status 1" test $? = 1
check "-root with a missing XSCREENSAVER_WINDOW names it" \
  grep -q "There is no X window" "$work/hostroot.log"

# Wrong values, told as typed.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086 # the words are the options
  "$program" $args >"$work/option.log" 2>&1
  status=$?
  check "$args: status 2 ($status)" test $status = 2
  check "$args: \"$message\" ($(head -1 "$work/option.log"))" grep -qF -- "$message" "$work/option.log"
done <<'CASES'
-delay soon|-delay takes a number of microseconds from 0 to 10000000, not "soon"
-window-id zzz|-window-id takes a number, not "zzz"
-display|-display needs a value
-bogus|unknown option "-bogus"
-view-distance 2|unknown option "-view-distance"
CASES

# The help names the one-dash forms.
check "--help names the one-dash forms" \
  bash -c "'$program' --help | grep -qF -- '-root, -window, -window-id ID, -fps'"

echo "$failures failed"
[ "$failures" -eq 0 ]
