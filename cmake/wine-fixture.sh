#!/usr/bin/env bash
# Starts or stops the environment of the Windows tests: an Xvfb display and a private Wine
# prefix, both kept in STATE_DIR. Nothing is left running after "stop".
#   wine-fixture.sh start STATE_DIR [MACHINE_SETTINGS.reg]
#   wine-fixture.sh stop STATE_DIR
# QM_XVFB_SCREEN sets the display's size and depth (default 1280x1024x24). QM_X_DISPLAY_ENV
# names a file that sets DISPLAY to a display already running (one that another fixture
# started and stops, e.g. tests/support/two_monitor_display.sh): the prefix then uses it and
# no Xvfb is started.
set -euo pipefail
action=$1
state=$2
machine_settings=${3:-}

stop() {
  if [ -f "$state/env" ]; then
    # shellcheck disable=SC1091
    . "$state/env"
    WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$WINEPREFIX wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -f "$state/xvfb.pid" ]; then
    local pid
    pid=$(cat "$state/xvfb.pid")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/env"
}

start() {
  stop
  mkdir -p "$state"
  local display=
  if [ -n "${QM_X_DISPLAY_ENV:-}" ]; then
    [ -f "$QM_X_DISPLAY_ENV" ] || { echo "no display: $QM_X_DISPLAY_ENV is missing" >&2; exit 1; }
    display=$(
      # shellcheck disable=SC1090
      . "$QM_X_DISPLAY_ENV"
      echo "${DISPLAY#:}"
    )
    [ -n "$display" ] || { echo "$QM_X_DISPLAY_ENV sets no DISPLAY" >&2; exit 1; }
  else
    # The server picks a number that no other server uses and writes it once it takes
    # connections; it does not reset when its last client leaves (a reset drops the
    # connections made meanwhile, which a program starting just then would lose).
    rm -f "$state/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${QM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
      3>"$state/display" >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 200); do
      grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null && break
      kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || break
      sleep 0.05
    done
    grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null ||
      { echo "Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    display=$(head -1 "$state/display")
  fi

  local prefix="$state/prefix"
  cat >"$state/env" <<EOT
export DISPLAY=:$display
export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
EOT
  # shellcheck disable=SC1091
  . "$state/env"
  if [ ! -f "$prefix/system.reg" ]; then
    # Without 32-bit Wine, wineboot complains about syswow64 yet makes a working 64-bit prefix.
    wineboot -i >"$state/wineboot.log" 2>&1 </dev/null || true
    # The registry files are written when the server ends.
    wineserver -w >/dev/null 2>&1 </dev/null || true
    [ -f "$prefix/system.reg" ] || { cat "$state/wineboot.log" >&2; exit 1; }
  fi
  # One server and one set of Wine's own services for the whole run keep each test's start
  # short. They are started here, with their output in a log, so that no test's output
  # stays open in them.
  wineserver -p >/dev/null 2>&1 </dev/null
  wineboot >>"$state/wineboot.log" 2>&1 </dev/null || true
  # No window manager runs on the private display: Wine then places and focuses the windows
  # itself, and does not wait for a manager to withdraw a window that goes.
  # In a fresh prefix this has once failed for a reason no log kept: try again after a pause,
  # and show the end of the log if it still fails.
  local tries=0
  until wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    >>"$state/wineboot.log" 2>&1 </dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -ge 3 ]; then
      echo "configuring Wine's X11 driver failed; the end of $state/wineboot.log:" >&2
      tail -n 30 "$state/wineboot.log" >&2
      exit 1
    fi
    sleep 2
  done
  # The build tree's machine-wide settings: where the data files and the physics library lie.
  if [ -n "$machine_settings" ]; then
    wine reg import "$(winepath -w "$machine_settings")" >>"$state/wineboot.log" 2>&1 </dev/null \
      || { echo "importing $machine_settings failed" >&2; tail -n 30 "$state/wineboot.log" >&2; exit 1; }
  fi
  echo "Wine prefix $prefix on display :$display"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE_DIR" >&2; exit 2 ;;
esac
