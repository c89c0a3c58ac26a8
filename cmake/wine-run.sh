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
exit "$status"
