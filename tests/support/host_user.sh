# shellcheck shell=bash
# What the tests of real screensaver hosts share: an unprivileged user of their own, a scratch
# installation of the program that the user can read, and a private Xvfb display that the user
# owns. Sourced by a test that runs as root:
#   . host_user.sh
#   host_user_begin PREFIX PROGRAM WORK_DIR   # exits 77 when not root
#   start_user_display 640x480x24             # sets and exports DISPLAY
#   start_as_user COMMAND... &  host_pids+=($!)
#
# The user is named after the test's process (PREFIX-PID), so that copies running at once have
# one each, and removed when the test ends, also when it fails or is interrupted; one that a
# killed run left (its process gone) is removed by the next run, with its scratch folder.
#
# The host runs the build's program by its absolute path, from a copy in the scratch folder with
# the physics library, the data and machine-wide settings naming them: the build's own
# machine-wide settings may name folders the user cannot enter (the physics library lives in the
# builder's cache), and the installed package is what package.deb tests.
#
# Sets: host_user, uid, gid, scratch (the installation, with a home in $scratch/home), saver
# (the program's copy), work (WORK_DIR, emptied). host_pids lists the processes that the end
# stops, the last started first.

host_pids=()
host_user=
host_user_made=no
scratch=

# Ends the processes the test started (each on its own: one that has ended already must not
# leave the others running), then removes the user and the scratch folder.
host_user_end() {
  local i
  for ((i = ${#host_pids[@]} - 1; i >= 0; i--)); do
    kill "${host_pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  if [ $host_user_made = yes ]; then
    # A program that the host started may take a moment to end after the host.
    for _ in $(seq 50); do
      userdel "$host_user" 2>/dev/null && break
      sleep 0.1
    done
    getent passwd "$host_user" >/dev/null && { userdel --force "$host_user" ||
      echo "FAILED: the user $host_user could not be removed" >&2; }
  fi
  [ -z "$scratch" ] || rm -rf "$scratch"
}

host_user_begin() {
  local prefix=$1 program=$2
  work=$3
  unset DISPLAY
  if [ "$(id -u)" != 0 ]; then
    echo "SKIPPED: the test must create an unprivileged user for the host, which needs root"
    exit 77
  fi
  rm -rf "$work" && mkdir -p "$work"
  trap host_user_end EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM

  # Users and scratch folders that earlier runs left when they were killed: their test's
  # process is gone.
  local stale pid
  getent passwd | cut -d: -f1 | grep -E "^$prefix-[0-9]+\$" | while read -r stale; do
    kill -0 "${stale#"$prefix"-}" 2>/dev/null || userdel "$stale" 2>/dev/null || true
  done
  for stale in /tmp/quillmar-host.*.*; do
    pid=${stale#/tmp/quillmar-host.}
    pid=${pid%%.*}
    [ -d "$stale" ] && [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2>/dev/null && rm -rf "$stale"
  done
  host_user=$prefix-$$
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    "$host_user" || { echo "FAILED: cannot create the user $host_user" >&2; exit 1; }
  host_user_made=yes
  uid=$(id -u "$host_user")
  gid=$(id -g "$host_user")

  # The scratch installation, readable by the user wherever the build tree lies.
  scratch=$(mktemp -d "/tmp/quillmar-host.$$.XXXXXX")
  chmod 755 "$scratch"
  local machine_file
  machine_file="$(dirname "$program")/quillmar-mobiles.reg"
  value_of() { tr -d '\r' <"$machine_file" | sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p" | sed 's/\\\\/\\/g'; }
  mkdir -p "$scratch/bin" "$scratch/lib" "$scratch/home"
  cp "$program" "$scratch/bin/quillmar-mobiles"
  cp -a "$(value_of ODEPath)"/libode.so* "$scratch/lib/"
  cp -r "$(value_of DataPath)" "$scratch/data"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\n"DataPath"="%s"\n"ODEPath"="%s"\n' \
    "$scratch/data" "$scratch/lib" >"$scratch/bin/quillmar-mobiles.reg"
  chown -R "$uid:$gid" "$scratch/home"
  saver="$scratch/bin/quillmar-mobiles"
}

# Runs a command as the user, with an environment of only HOME, PATH, DISPLAY and the
# NAME=VALUE words that come before the command.
as_user() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}
# The same in the background: the command takes the place of the subshell that "&" makes, so
# that $! is the command's own process and the end stops it, not only that subshell.
start_as_user() {
  exec setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env -i HOME="$scratch/home" PATH=/usr/bin:/bin ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
}

# A display of the user's own, of one screen of the given size: Xvfb names the free display it
# took. Exits 1 when it does not start.
start_user_display() {
  start_as_user Xvfb -displayfd 3 -noreset -screen 0 "$1" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  host_pids+=("$!")
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "FAILED: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
}

# The id of the user's process whose command line starts with the saver's path, or "".
saver_pid() {
  pgrep -u "$uid" -f -- "^$saver( |\$)" | head -1
}
