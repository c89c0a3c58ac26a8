#!/usr/bin/env bash
# The Linux program as the saver of the real xsecurelock: on a private Xvfb display, as an
# unprivileged user, the locker runs the program as "quillmar-mobiles -root" in the window it
# makes for the saver (XSCREENSAVER_WINDOW), set up in both ways a user sets it up:
# XSECURELOCK_SAVER naming the program, and the locker's XScreenSaver module finding it among the
# hacks. The locked screen shows the moving mobile with the user's saved settings, the program
# keeps running (it is not restarted), and it ends when the locker ends.
#   xsecurelock_test.sh PROGRAM WORK_DIR
#
# Needs root to create the user (exit 77 without) and xsecurelock (exit 77 without: scripts/setup
# installs it). Every wait is bounded.
set -uo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/support/host_user.sh
. "$here/../support/host_user.sh"
# shellcheck source=tests/support/checks.sh
. "$here/../support/checks.sh"

locker=/usr/bin/xsecurelock
modules=/usr/libexec/xsecurelock
if [ ! -x "$locker" ] || [ ! -x "$modules/saver_xscreensaver" ]; then
  echo "SKIPPED: xsecurelock is not installed (scripts/setup installs it)"
  exit 77
fi
for tool in Xvfb setpriv import identify convert compare; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done
host_user_begin qm-lock "$program" "$2"
start_user_display 640x480x24
# The user's settings: a plain black background without glare, so that whatever is lit is the
# mobile. A host without a page of the settings shows the saved ones.
as_user "$saver" --environment-style monochrome --backcolor '#000000' --is-blinding-active no \
  --save >"$work/save.log" 2>&1 || { echo "FAILED: --save: $(cat "$work/save.log")" >&2; exit 1; }

# The share of the pixels lit in a screenshot of the whole screen into $1.
shoot() {
  import -window root "$1" 2>/dev/null && lit_share "$1" 2>/dev/null || echo 0
}

# How the user sets the saver up: the name of the case, then the locker's settings.
cases=(
  "XSECURELOCK_SAVER names the program|XSECURELOCK_SAVER=$saver"
  "the XScreenSaver module runs it as a hack|XSECURELOCK_SAVER=saver_xscreensaver XSECURELOCK_XSCREENSAVER_PATH=$scratch/bin"
)
for i in "${!cases[@]}"; do
  entry=${cases[i]}
  name=${entry%%|*}
  read -r -a settings <<<"${entry#*|}"
  log="$work/locker$i.log"
  # No blanking and no dimming while the test looks: the saver is all the locked screen shows.
  start_as_user "${settings[@]}" XSECURELOCK_BLANK_TIMEOUT=-1 XSECURELOCK_SAVER_RESET_ON_AUTH_CLOSE=0 \
    "$locker" >"$log" 2>&1 &
  locker_pid=$!
  host_pids+=("$locker_pid")

  pid=
  for _ in $(seq 150); do
    pid=$(saver_pid)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  if [ -z "$pid" ]; then
    fail_reason=$(tr '\n' ' ' <"$log" | cut -c1-300)
    check "$name: the locker starts the program ($fail_reason)" false
    kill "$locker_pid" 2>/dev/null
    wait "$locker_pid" 2>/dev/null
    continue
  fi
  window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  check "$name: the program was given the locker's window ($window)" test -n "$window"
  echo "  the locker runs: $(tr '\0' ' ' <"/proc/$pid/cmdline")"

  # The mobile on black: a part of the screen lit where the locker's own blank screen is
  # black all over, and it moves.
  lit=0
  for _ in $(seq 40); do
    lit=$(shoot "$work/case$i-first.png")
    at_least "$lit" 0.005 && break
    sleep 0.5
  done
  sleep 1
  lit=$(shoot "$work/case$i-second.png")
  check "$name: the locked screen shows the mobile (lit $lit)" between "$lit" 0.005 0.5
  changed=$(changed_pixels "$work/case$i-first.png" "$work/case$i-second.png")
  check "$name: the mobile moves ($changed pixels changed)" at_least "$changed" 200
  check "$name: the same program still runs (not restarted)" test "$(saver_pid)" = "$pid"

  # The locker ends its saver when it ends.
  kill "$locker_pid" 2>/dev/null
  check "$name: the program ends with the locker" wait_gone "$pid" 10
  wait "$locker_pid" 2>/dev/null
  check "$name: the program reported nothing" \
    test -z "$(grep "quillmar-mobiles: " "$log" | head -3)"
done

if [ "$failures" -gt 0 ]; then
  for log in "$work"/*.log; do
    echo "--- $log (its end)" >&2
    tail -20 "$log" >&2
  done
fi
echo "$failures failed"
[ "$failures" -eq 0 ]
