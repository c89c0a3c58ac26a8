#!/usr/bin/env bash
# The generated designs of the Windows module's code are those of the Linux program's: the
# hashes that design_hashes prints for a few seeds (the day's form YYYYMMDD among them), under
# Wine and natively, are the same.
#   same_designs_test.sh WINE_RUNNER_STATE WINE_RUNNER WINDOWS_PROGRAM NATIVE_PROGRAM
set -uo pipefail
state=$1
runner=$2
windows_program=$3
native_program=$4
seeds=(1 2 7 42 1000 20270103 4294967295)
if [ ! -x "$native_program" ]; then
  echo "FAILED: no native $native_program to compare with (build the linux preset first)" >&2
  exit 1
fi
native=$("$native_program" "${seeds[@]}") || { echo "FAILED: the native program failed" >&2; exit 1; }
windows=$("$runner" "$state" "$windows_program" "${seeds[@]}" | tr -d '\r') ||
  { echo "FAILED: the Windows program failed under Wine" >&2; exit 1; }
[ "$(wc -l <<<"$native")" = "${#seeds[@]}" ] || { echo "FAILED: native: $native" >&2; exit 1; }
if [ "$native" != "$windows" ]; then
  echo "FAILED: the designs differ" >&2
  diff <(echo "$native") <(echo "$windows") >&2
  exit 1
fi
echo "the same designs on both systems: ${#seeds[@]} seeds"
echo "$native"
