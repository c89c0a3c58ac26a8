#!/usr/bin/env bash
# The options window opened by the host's dialog ("/c:HWND"): owned by, centred on and modal
# to that window, which is enabled again once the options close; closed when the host's
# window goes; without a handle, owned by nothing of the host's. preview_host.exe stands in
# for the host's dialog and reports what happens to its window.
#   options_owner_test.sh STATE_DIR MODULE PREVIEW_HOST OUT_DIR
set -uo pipefail
state=$1
module=$2
preview_host=$3
out=$4

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

key='HKCU\Software\ardyn\QuillmarScreensaver'
trap 'wine reg delete "$key" /f >/dev/null 2>&1' EXIT

# Starts a host window of 800x600 at (40, 40) whose output is $1 and that goes when file $2
# appears; sets $host_pid and $host_handle.
start_host() {
  rm -f "$2"
  wine "$preview_host" 800 600 "$(winepath -w "$2")" 120 >"$1" 2>&1 &
  host_pid=$!
  host_handle=
  for _ in $(seq 300); do
    host_handle=$(awk '/^host / {print $2}' "$1" 2>/dev/null | tr -d '\r')
    [ -n "$host_handle" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits until the host's output $1 has a line matching $2.
wait_line() {
  for _ in $(seq 300); do
    tr -d '\r' <"$1" | grep -q "$2" && return 0
    sleep 0.1
  done
  return 1
}
options_shown() {
  xdotool search --onlyvisible --classname 'quillmarmobiles.scr' >/dev/null 2>&1
}
wait_options() {
  for _ in $(seq 300); do
    options_shown && return 0
    sleep 0.1
  done
  return 1
}
stop() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
  return 0
}

# --- /c:HWND (and /c HWND): owned by, centred on and modal to the host's window -------------
for form in "/c:" "/c "; do
  name=after-space
  [ "$form" = "/c:" ] && name=after-colon
  log="$out/host-$name.log"
  start_host "$log" "$out/host.stop"
  # shellcheck disable=SC2086
  wine "$module" ${form}${host_handle} >>"$out/module.log" 2>&1 &
  options=$!
  check "$form$host_handle shows the options window" wait_options
  check "$form$host_handle: the host's window owns it" wait_line "$log" '^owned '
  read -r dx dy < <(tr -d '\r' <"$log" | awk '/^owned / {print $2, $3}')
  check "$form$host_handle: it is centred on the host's window (off by $dx, $dy)" \
    test "${dx#-}" -le 1 -a "${dy#-}" -le 1
  check "$form$host_handle: the host's window is disabled while it is open" \
    wait_line "$log" '^enabled 0'
  sleep 1
  import -window root "$out/owned-$name.png"
  xdotool key Return
  check "$form$host_handle closes on Enter" wait_gone "$options" 20
  check "$form$host_handle: the host's window is enabled again after" wait_line "$log" '^enabled 1'
  stop "$options"
  touch "$out/host.stop"
  wait_gone "$host_pid" 20
  stop "$host_pid"
done

# --- The host's window goes while the options are open: they close ------------------------
start_host "$out/host-goes.log" "$out/host.stop"
wine "$module" "/c:$host_handle" >>"$out/module.log" 2>&1 &
options=$!
wait_options
wait_line "$out/host-goes.log" '^owned '
touch "$out/host.stop"
check "/c:HWND closes when the host's window goes" wait_gone "$options" 20
stop "$options"
stop "$host_pid"

# --- /c without a handle: the host is left alone --------------------------------------------
start_host "$out/host-none.log" "$out/host.stop"
wine "$module" /c >>"$out/module.log" 2>&1 &
options=$!
check "/c shows the options window" wait_options
sleep 1
check "/c: no window of the host's owns it" test -z "$(tr -d '\r' <"$out/host-none.log" | grep '^owned ')"
check "/c: the host's window stays enabled" \
  test -z "$(tr -d '\r' <"$out/host-none.log" | grep '^enabled 0')"
xdotool key Return
check "/c closes on Enter" wait_gone "$options" 20
stop "$options"
touch "$out/host.stop"
stop "$host_pid"

echo "$failures failed"
[ "$failures" -eq 0 ]
