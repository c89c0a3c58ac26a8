#!/usr/bin/env bash
# The Linux program as a user meets it, on a private X display: a window that shows the
# mobile, follows a resize and ends on Escape, on SIGTERM and when its window is destroyed;
# drawing inside another program's window; drawing into a file without a display; and the
# messages for wrong options.
#   program_test.sh PROGRAM WORK_DIR   (run under xvfb-run)
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0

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
  sleep 1
  shows_something "$id" "$work/window.png" || fail "the window shows nothing"
  xdotool windowsize "$id" 520 380
  sleep 1
  size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = "520x380" ] || fail "the window is $size after the resize"
  shows_something "$id" "$work/resized.png" || fail "the resized window shows nothing"
  [ "$(identify -format %wx%h "$work/resized.png")" = "520x380" ] || fail "screenshot size"
  kill -TERM $pid
  wait_exit $pid || fail "SIGTERM did not end it cleanly (status $?)"
else
  fail "no window appeared"; cat "$work/window.log" >&2; kill $pid 2>/dev/null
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

# A window that does not exist.
"$program" --window-id 0x7ffffff >"$work/nowindow.log" 2>&1
status=$?
[ $status = 1 ] || fail "a missing window gave status $status"
grep -q "There is no X window" "$work/nowindow.log" || fail "message: $(cat "$work/nowindow.log")"

# Into a file, without any display.
env -u DISPLAY "$program" --render "$work/frame.png" --size 320x200 --seconds 1 --seed 4 \
  >"$work/render.log" 2>&1 || fail "--render: $(cat "$work/render.log")"
[ "$(identify -format %wx%h "$work/frame.png" 2>/dev/null)" = "320x200" ] || fail "--render size"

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
--model Nope|there is no mobile "Nope"
--bogus|unknown option "--bogus"
--window-id zzz|--window-id takes a number
CASES

if [ $failures -gt 0 ]; then
  for log in "$work"/*.log; do
    echo "--- $log" >&2
    cat "$log" >&2
  done
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
