#!/usr/bin/env bash
# The Linux program where it cannot show anything, in every way of showing: no display named,
# a display that is not there, a display without GLX, a display whose visuals OpenGL cannot
# draw with (16-bit colour), a window id that names no window. Each ends with status 1 and one
# line on standard error that says what is missing and what to do; none crashes.
#   display_failures_test.sh PROGRAM WORK_DIR
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config"
unset XSCREENSAVER_WINDOW
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
# Starts Xvfb with the arguments given on a free display and sets $display to its name.
start_xvfb() {
  local name=$work/display-${#servers[@]}
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$name" >"$name.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    [ -s "$name" ] && break
    sleep 0.05
  done
  display=":$(head -1 "$name")"
  [ -s "$name" ]
}
start_xvfb -screen 0 320x240x24 -extension GLX || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
no_glx=$display
start_xvfb -screen 0 320x240x16 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
shallow=$display
start_xvfb -screen 0 320x240x24 || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
usable=$display
root_of() { DISPLAY=$1 xwininfo -root | awk '/Window id:/ {print $4}'; }

# Runs the program with DISPLAY as $1 ("-" for none) and the further arguments; checks the
# status, that stderr is one line and that it holds $2.
expect_failure() {
  local on=$1 message=$2 what=$3
  shift 3
  if [ "$on" = - ]; then
    env -u DISPLAY timeout 60 "$program" "$@" --size 64x48 >"$work/out.log" 2>"$work/err.log"
  else
    DISPLAY=$on timeout 60 "$program" "$@" --size 64x48 >"$work/out.log" 2>"$work/err.log"
  fi
  local status=$?
  check "$what: status 1 ($status)" test $status = 1
  check "$what: one line on stderr ($(wc -l <"$work/err.log"))" test "$(wc -l <"$work/err.log")" = 1
  check "$what: \"$message\" ($(head -c 300 "$work/err.log"))" grep -qF -- "$message" "$work/err.log"
  check "$what: no class name" bash -c "! grep -qE ': E[A-Za-z]+Error : ' '$work/err.log'"
}

missing=":$(( $(ls /tmp/.X11-unix 2>/dev/null | sed -n 's/^X//p' | sort -n | tail -1) + 7 ))"
for mode in "" --fullscreen --root -root; do
  expect_failure - "No X display is named: set DISPLAY" "no display [$mode]" $mode
  expect_failure "$missing" "Cannot open the X display \"$missing\": check DISPLAY" \
    "display $missing that is not there [$mode]" $mode
done
no_glx_text="The X display \"$no_glx\" has no OpenGL (its server lacks the GLX extension): start the X server with GLX"
for mode in "" --fullscreen --root -root "--window-id $(root_of "$no_glx")"; do
  # shellcheck disable=SC2086 # the words are options
  expect_failure "$no_glx" "$no_glx_text" "no GLX [$mode]" $mode
done
XSCREENSAVER_WINDOW=$(root_of "$no_glx") expect_failure "$no_glx" "$no_glx_text" \
  "no GLX [XSCREENSAVER_WINDOW and -root]" -root
# Built with the sanitizers, the leak check is off here: the software driver keeps some of what
# it allocated for the context that it could not make current, after the context and the
# display are closed.
for mode in "" --fullscreen; do
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" expect_failure "$shallow" \
    "OpenGL cannot draw into a window of the X display \"$shallow\"" "16-bit colour [$mode]" $mode
done
no_window="There is no X window 0x7ffffff on the display \"$usable\": give the id of a window that is there"
expect_failure "$usable" "$no_window" "no such window [--window-id]" --window-id 0x7ffffff
expect_failure "$usable" "$no_window" "no such window [-window-id, decimal]" -window-id 134217727
XSCREENSAVER_WINDOW=0x7ffffff expect_failure "$usable" "$no_window" \
  "no such window [XSCREENSAVER_WINDOW and -root]" -root

echo "$failures failed"
[ "$failures" -eq 0 ]
