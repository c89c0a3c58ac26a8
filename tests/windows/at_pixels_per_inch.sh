#!/usr/bin/env bash
# Runs a Windows program under Wine with the screen set to a resolution, as Windows' display
# scaling sets it, and puts the former resolution back afterwards. The program finds the
# resolution it was meant to see in QM_TEST_PIXELS_PER_INCH.
#   at_pixels_per_inch.sh STATE_DIR PIXELS_PER_INCH PROGRAM [ARGS...]
# Exits with the program's status.
set -uo pipefail
state=$1
pixels=$2
shift 2

# shellcheck disable=SC1091
. "$state/env"

desktop_key='HKCU\Control Panel\Desktop'
saved=$(wine reg query "$desktop_key" /v LogPixels 2>/dev/null | tr -d '\r' |
  awk '$1 == "LogPixels" { print $3 }')
restore() {
  if [ -n "$saved" ]; then
    wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$((saved))" /f >/dev/null 2>&1
  else
    wine reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1
  fi
}
trap restore EXIT

wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$pixels" /f >/dev/null 2>&1 || {
  echo "the resolution of the Wine prefix cannot be set" >&2
  exit 1
}
export QM_TEST_PIXELS_PER_INCH=$pixels
# Through the runner, so that Wine's desktop process does not hold the caller's output open.
"$(dirname "$0")/../../cmake/wine-run.sh" "$state" "$@"
