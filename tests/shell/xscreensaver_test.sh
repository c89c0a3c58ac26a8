#!/usr/bin/env bash
# The Linux program under the real XScreenSaver daemon: on a private Xvfb display, as an
# unprivileged user (the daemon refuses to run as root), the daemon starts the program when it
# is activated, the program draws into the daemon's window, and it ends when the daemon is
# deactivated.
#   xscreensaver_test.sh PROGRAM WORK_DIR
#
# The daemon runs the build's program from a scratch installation (tests/support/host_user.sh),
# as a user named qm-saver-PID. Needs root to create the user (exit 77 without). Every wait is
# bounded.
set -uo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/support/host_user.sh
. "$here/../support/host_user.sh"

for tool in xscreensaver xscreensaver-command Xvfb setpriv import identify; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done
host_user_begin qm-saver "$program" "$2"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# One saver, never blanking by itself, no fading, no lock: only the test activates it.
cat >"$scratch/home/.xscreensaver" <<EOF
timeout: 8:00:00
lock: False
splash: False
fade: False
unfade: False
mode: one
selected: 0
programs: GL: "Quillmar Mobiles" $saver --root --fps \\n
EOF
chown -R "$uid:$gid" "$scratch/home"
start_user_display 640x480x24

start_as_user xscreensaver --no-splash --verbose >"$work/daemon.log" 2>&1 &
host_pids+=("$!")
up=no
for _ in $(seq 100); do
  as_user xscreensaver-command -time >/dev/null 2>&1 && { up=yes; break; }
  sleep 0.1
done
[ $up = yes ] || { echo "FAILED: the daemon did not start: $(cat "$work/daemon.log")" >&2; exit 1; }

# Activation starts the program in the daemon's window.
[ -z "$(saver_pid)" ] || fail "the program runs before activation"
as_user xscreensaver-command -activate >>"$work/command.log" 2>&1 || fail "-activate failed"
pid=
for _ in $(seq 150); do
  pid=$(saver_pid)
  [ -n "$pid" ] && break
  sleep 0.1
done
if [ -n "$pid" ]; then
  window=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  [ -n "$window" ] || fail "the program was started without the daemon's window"
  # The daemon's window shows the mobile before its skybox: hundreds of colours where the
  # blanked screen has one.
  colours=0
  for _ in $(seq 40); do
    import -window root "$work/active.png" 2>/dev/null &&
      colours=$(identify -format %k "$work/active.png" 2>/dev/null || echo 0)
    [ "$colours" -gt 200 ] && break
    sleep 0.5
  done
  [ "$colours" -gt 200 ] || fail "the screen shows no picture while active ($colours colours)"
  kill -0 "$pid" 2>/dev/null || fail "the program ended while the saver was active"

  # Deactivation ends it, and the screen comes back.
  as_user xscreensaver-command -deactivate >>"$work/command.log" 2>&1 || fail "-deactivate failed"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after deactivation"
  [ -z "$(saver_pid)" ] || fail "a program runs after deactivation"
  import -window root "$work/deactivated.png" 2>/dev/null
  colours=$(identify -format %k "$work/deactivated.png" 2>/dev/null || echo 0)
  [ "$colours" -le 2 ] || fail "the picture stays after deactivation ($colours colours)"
else
  fail "the daemon did not start the program"
fi
grep -q "quillmar-mobiles: " "$work/daemon.log" &&
  fail "the program reported: $(grep "quillmar-mobiles: " "$work/daemon.log" | head -3)"

if [ $failures -gt 0 ]; then
  for log in "$work"/*.log; do
    echo "--- $log" >&2
    cat "$log" >&2
  done
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
