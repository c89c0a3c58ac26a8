#!/usr/bin/env bash
# Runs a Windows program under Wine in the test environment that wine-fixture.sh started.
#   wine-run.sh STATE_DIR PROGRAM [ARGS...]
set -euo pipefail
state=$1
shift
if [ ! -f "$state/env" ]; then
  echo "the Wine test environment is not running (wine-fixture.sh start $state)" >&2
  exit 1
fi
# shellcheck disable=SC1091
. "$state/env"
exec wine "$@"
