#!/usr/bin/env bash
# Starts or stops an X display of two monitors side by side: Xorg with the dummy video driver,
# a 1024x768 primary monitor at 0,0 and an 800x600 one at 1024,0 (a root of 1824x768 as the
# monitors see it), software OpenGL, no GPU. Its state (configuration, log, process id and an
# `env` file that sets DISPLAY) lies in STATE_DIR. Nothing is left running after "stop".
#   two_monitor_display.sh start STATE_DIR
#   two_monitor_display.sh stop STATE_DIR
# Xorg reads a configuration of its own only when run as root.
set -euo pipefail
action=$1
state=$2

stop() {
  if [ -f "$state/xorg.pid" ]; then
    local pid
    pid=$(cat "$state/xorg.pid")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$state/xorg.pid"
  fi
  rm -f "$state/env"
}

write_config() {
  cat >"$1" <<'EOT'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummydev"
    Driver "dummy"
    VideoRam 256000
    Option "Monitor-DUMMY0" "mon0"
    Option "Monitor-DUMMY1" "mon1"
EndSection
Section "Monitor"
    Identifier "mon0"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Option "Enable" "true"
    Option "PreferredMode" "1024x768"
    Option "Position" "0 0"
    Option "Primary" "true"
EndSection
Section "Monitor"
    Identifier "mon1"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Option "Enable" "true"
    Option "PreferredMode" "800x600"
    Option "Position" "1024 0"
EndSection
Section "Screen"
    Identifier "dummyscreen"
    Device "dummydev"
    Monitor "mon0"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2048
    EndSubSection
EndSection
Section "ServerLayout"
    Identifier "layout"
    Screen "dummyscreen"
EndSection
EOT
}

start() {
  stop
  mkdir -p "$state"
  command -v Xorg >/dev/null || { echo "Xorg is missing (scripts/setup installs it)" >&2; exit 1; }
  write_config "$state/two-monitors.conf"
  # A display number that no other server uses, apart from those of the Wine fixture (90 on).
  local display=
  for n in $(seq 150 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      display=$n
      break
    fi
  done
  [ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
  Xorg ":$display" -config "$state/two-monitors.conf" -noreset -nolisten tcp \
    -logfile "$state/xorg.log" -novtswitch -sharevts >"$state/xorg.out" 2>&1 </dev/null &
  echo $! >"$state/xorg.pid"
  for _ in $(seq 200); do
    DISPLAY=:$display xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$(cat "$state/xorg.pid")" 2>/dev/null || break
    sleep 0.05
  done
  if ! DISPLAY=:$display xdpyinfo >/dev/null 2>&1; then
    echo "Xorg did not start on :$display" >&2
    cat "$state/xorg.out" >&2
    grep '(EE)' "$state/xorg.log" >&2 || true
    stop
    exit 1
  fi
  echo "export DISPLAY=:$display" >"$state/env"
  echo "two monitors on display :$display"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE_DIR" >&2; exit 2 ;;
esac
