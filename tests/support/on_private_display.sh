#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own and ends the server when the command ends, with
# the command's exit status:
#   on_private_display.sh "SERVER ARGUMENTS" COMMAND [ARGUMENT...]
# The server picks a free display number itself and names it (-displayfd), so runs started at
# once never take the same number, nor one whose server is still ending. It runs with -noreset:
# an X server without it resets when its last client leaves and drops the connections made
# while it resets, so a program that starts as the one before it ends (a test's next case, a
# script's next run) would now and then find no display.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 \"SERVER ARGUMENTS\" COMMAND [ARGUMENT...]" >&2; exit 2; }
server_args=$1
shift
state=$(mktemp -d "${TMPDIR:-/tmp}/on-private-display.XXXXXX")
xvfb_pid=
command_pid=
end() {
  if [ -n "$command_pid" ]; then
    kill "$command_pid" 2>/dev/null && wait "$command_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$state"
}
trap end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# shellcheck disable=SC2086 # the server's arguments are split as given
Xvfb -displayfd 3 -noreset -nolisten tcp $server_args 3>"$state/display" >"$state/xvfb.log" 2>&1 &
xvfb_pid=$!
# The number is written once the server takes connections.
for _ in $(seq 600); do
  grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if ! grep -q '^[0-9][0-9]*$' "$state/display" 2>/dev/null; then
  echo "Xvfb did not start: $(cat "$state/xvfb.log")" >&2
  exit 1
fi
DISPLAY=":$(head -1 "$state/display")"
export DISPLAY
unset XAUTHORITY

# In the background, so that a signal to this script reaches the trap at once.
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit $status
