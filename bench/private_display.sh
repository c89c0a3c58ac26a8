# Sourced by the benchmarks: start_private_display STATE_DIR starts a 1280x720 Xvfb display on
# a free number, stops it when the script exits, and exports DISPLAY and an empty
# XDG_CONFIG_HOME in STATE_DIR (the defaults, not the settings of whoever runs the benchmark).
start_private_display() {
  local state=$1 display= n
  for n in $(seq 150 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=$n
      break
    fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
  Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
  private_display_pid=$!
  trap 'kill $private_display_pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$display"
  export XDG_CONFIG_HOME="$state/config"
  rm -rf "$XDG_CONFIG_HOME"
}
