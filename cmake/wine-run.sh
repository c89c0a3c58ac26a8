#!/usr/bin/env bash
# Runs a Windows program under Wine in the test environment that wine-fixture.sh started.
#   wine-run.sh STATE_DIR PROGRAM [ARGS...]
# The program's output goes through files: the first program of a prefix that makes a window
# starts Wine's desktop process, which would otherwise inherit the caller's pipes and keep
# CTest waiting for as long as any Wine program runs (minutes, beside the other tests).
set -euo pipefail
state=$1
shift
if [ ! -f "$state/env" ]; then
  echo "the Wine test environment is not running (wine-fixture.sh start $state)" >&2
  exit 1
fi
# shellcheck disable=SC1091
. "$state/env"
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT

status=0
wine "$@" >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
# A program that fails prints why (the test programs always print their results, and a crash
# stops in Wine's debugger rather than ending). A failure with nothing printed at all is Wine
# not starting the program: say so, with what can still be seen of the environment. It is a
# failure like any other and is not started again.
if [ "$status" -ne 0 ] && [ ! -s "$output" ] && [ ! -s "$errors" ]; then
  screen=$(xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && echo "answers" || echo "does not answer")
  echo "wine ended with status $status before $1 printed anything (the display $DISPLAY" \
    "$screen)" >&2
fi
exit "$status"
