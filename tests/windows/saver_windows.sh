# shellcheck shell=bash
# How the Windows tests find the module's full-screen saver on the test's X display. Sourced
# after the Wine fixture's environment.

screen_size=$(xdpyinfo | awk '/dimensions:/ {print $2}')

# The number of shown windows of the module that cover the whole screen.
saver_windows() {
  local count=0
  for window in $(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null); do
    if [ "$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}')" = \
      "$screen_size" ]; then
      count=$((count + 1))
    fi
  done
  echo "$count"
}

# Waits until a window of the module covers the whole screen.
wait_for_saver() {
  for _ in $(seq 600); do
    [ "$(saver_windows)" -ge 1 ] && return 0
    sleep 0.1
  done
  return 1
}
