#!/usr/bin/env bash
# The Linux program under the real XScreenSaver daemon: on a private Xvfb display, as an
# unprivileged user (the daemon refuses to run as root), the daemon starts the program when it
# is activated, the program draws into the daemon's window, and it ends when the daemon is
# deactivated.
#   xscreensaver_test.sh PROGRAM WORK_DIR
#
# The daemon runs the build's program by its absolute path, from a copy in a scratch folder
# with the physics library, the data and machine-wide settings naming them: the build's own
# machine-wide settings may name folders the test user cannot enter (the physics library lives
# in the builder's cache), and the installed package is what package.deb tests.
#
# Needs root to create the user (exit 77 without). Every wait is bounded. The user is named
# after the test's process (qm-saver-PID), so that copies running at once have one each, and
# removed when the test ends, also when it fails or is interrupted; one that a killed run left
# (its process gone) is removed by the next run.
set -uo pipefail
program=$1
work=$2
user=qm-saver-$$
unset DISPLAY

if [ "$(id -u)" != 0 ]; then
  echo "SKIPPED: the test must create an unprivileged user for the daemon, which needs root"
  exit 77
fi
for tool in xscreensaver xscreensaver-command Xvfb setpriv import identify; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done

rm -rf "$work" && mkdir -p "$work"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

xvfb_pid=
daemon_pid=
scratch=
user_made=no
# Ends what the test started and removes its user and its scratch home. Each step on its own:
# a daemon that has ended already must not leave the display running.
cleanup() {
  if [ -n "$daemon_pid" ]; then kill "$daemon_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [ $user_made = yes ]; then
    # A program that the daemon started may take a moment to end after the daemon.
    for _ in $(seq 50); do
      userdel "$user" 2>/dev/null && break
      sleep 0.1
    done
    getent passwd "$user" >/dev/null && { userdel --force "$user" ||
      echo "FAILED: the user $user could not be removed" >&2; }
  fi
  [ -z "$scratch" ] || rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Users and scratch folders that earlier runs left when they were killed: their test's process
# is gone.
getent passwd | cut -d: -f1 | grep -E '^qm-saver-[0-9]+$' | while read -r stale; do
  kill -0 "${stale#qm-saver-}" 2>/dev/null || userdel "$stale" 2>/dev/null || true
done
for stale in /tmp/quillmar-xscreensaver.*.*; do
  pid=${stale#/tmp/quillmar-xscreensaver.}
  pid=${pid%%.*}
  [ -d "$stale" ] && [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2>/dev/null && rm -rf "$stale"
done
useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
  { echo "FAILED: cannot create the user $user" >&2; exit 1; }
user_made=yes
uid=$(id -u "$user")
gid=$(id -g "$user")

# The scratch installation, readable by the user wherever the build tree lies.
scratch=$(mktemp -d "/tmp/quillmar-xscreensaver.$$.XXXXXX")
chmod 755 "$scratch"
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
value_of() { tr -d '\r' <"$machine_file" | sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p" | sed 's/\\\\/\\/g'; }
mkdir -p "$scratch/bin" "$scratch/lib" "$scratch/home"
cp "$program" "$scratch/bin/quillmar-mobiles"
cp -a "$(value_of ODEPath)"/libode.so* "$scratch/lib/"
cp -r "$(value_of DataPath)" "$scratch/data"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\n"DataPath"="%s"\n"ODEPath"="%s"\n' \
  "$scratch/data" "$scratch/lib" >"$scratch/bin/quillmar-mobiles.reg"
saver="$scratch/bin/quillmar-mobiles"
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

# Runs a command as the user, with an environment of only what the daemon needs.
as_user() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}
# The same in the background: the command takes the place of the subshell that "&" makes, so
# that $! is the command's own process and cleanup ends it, not only that subshell.
start_as_user() {
  exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}

# A display of its own: Xvfb names the free display it took.
start_as_user Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

start_as_user xscreensaver --no-splash --verbose >"$work/daemon.log" 2>&1 &
daemon_pid=$!
up=no
for _ in $(seq 100); do
  as_user xscreensaver-command -time >/dev/null 2>&1 && { up=yes; break; }
  sleep 0.1
done
[ $up = yes ] || { echo "FAILED: the daemon did not start: $(cat "$work/daemon.log")" >&2; exit 1; }

saver_pid() { pgrep -u "$uid" -f -- "^$saver " | head -1; }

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
