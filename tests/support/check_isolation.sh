#!/usr/bin/env bash
# Whether the test programs of a build depend on the order of their cases: runs each program
# whole with its cases shuffled (--gtest_shuffle) for a few seeds, and each of its cases alone
# (--gtest_filter=Suite.Case). A case that passes only after or before another one reads state
# that another case left (a library loaded once, a static, a file, an environment variable).
#   check_isolation.sh [-s "SEEDS"] [-x FILTER] [-n] BUILD_DIR [PROGRAM...]
#   -s SEEDS   the shuffle seeds (default "1 2 3 4 5 6 7 8")
#   -x FILTER  the cases left out of both runs, as a gtest pattern (default: the simulated
#              hours, *ModelLongRunTest*)
#   -n         shuffled runs only, no case alone (under Wine each run starts Wine anew)
# BUILD_DIR is build/linux, build/asan or build/windows (whose programs run under Wine in the
# environment of cmake/wine-fixture.sh, started and stopped here). PROGRAMs are names in
# BUILD_DIR/bin (default: every *_tests program; for Windows those that need no window).
# Prints each failing run with the command that repeats it; ends with status 1 when one failed.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
seeds="1 2 3 4 5 6 7 8"
excluded='*ModelLongRunTest*'
alone=yes
while getopts "s:x:n" option; do
  case $option in
    s) seeds=$OPTARG ;;
    x) excluded=$OPTARG ;;
    n) alone=no ;;
    *) sed -n '2,16p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,16p' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 2
shift

runner=()
windows=no
if [ -f "$build/machine-settings.reg" ]; then
  windows=yes
  state=$(mktemp -d "${TMPDIR:-/tmp}/check-isolation-wine.XXXXXX")
  trap '"$root/cmake/wine-fixture.sh" stop "$state" >/dev/null 2>&1; rm -rf "$state"' EXIT
  "$root/cmake/wine-fixture.sh" start "$state" "$build/machine-settings.reg" >/dev/null ||
    { echo "the Wine environment did not start" >&2; exit 1; }
  runner=("$root/cmake/wine-run.sh" "$state")
fi

programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for file in "$build"/bin/*_tests "$build"/bin/*_tests.exe; do
    [ -f "$file" ] || continue
    name=$(basename "$file" .exe)
    # Under Wine, the programs of tests/windows/ make windows, which take the display of the
    # whole run; they are not part of this check.
    if [ $windows = yes ] && [[ $name == *_window_tests ]]; then
      continue
    fi
    programs+=("$name")
  done
fi

failures=0
runs=0
# run PROGRAM ARGS...: one run of a test program, in the way CTest runs it (in the build's
# tests folder).
run() {
  local name=$1
  shift
  local file="$build/bin/$name"
  [ $windows = yes ] && file="$file.exe"
  local command=("${runner[@]}" "$file" --gtest_color=no "$@")
  # The display tests bring an X server of their own.
  if [ "$name" = x11_display_tests ]; then
    command=("$here/on_private_display.sh" "-screen 0 1280x1024x24" "${command[@]}")
  fi
  runs=$((runs + 1))
  local log
  log=$(mktemp)
  if ! (cd "$build/tests" && "${command[@]}") >"$log" 2>&1; then
    failures=$((failures + 1))
    echo "FAILED: ${command[*]}"
    if grep -qE '^\[  FAILED  \]' "$log"; then
      grep -E '^\[  FAILED  \]|Failure|Note: Randomizing tests' "$log" | sort -u | head -20
    else
      tail -n 15 "$log"  # a crash, a sanitizer's report, a program that did not start
    fi | sed 's/^/    /'
  fi
  rm -f "$log"
}

for name in "${programs[@]}"; do
  file="$build/bin/$name"
  [ $windows = yes ] && file="$file.exe"
  [ -f "$file" ] || { echo "no program $file" >&2; failures=$((failures + 1)); continue; }
  before=$failures
  for seed in $seeds; do
    run "$name" --gtest_shuffle --gtest_random_seed="$seed" --gtest_filter="-$excluded"
  done
  cases=0
  if [ $alone = yes ]; then
    # "Suite." lines, then "  Case" lines (a comment after "#" for parameters).
    mapfile -t names < <(
      cd "$build/tests" && "${runner[@]}" "$file" --gtest_list_tests --gtest_filter="-$excluded" |
        tr -d '\r' | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'
    )
    for case_name in "${names[@]}"; do
      run "$name" --gtest_filter="$case_name"
      cases=$((cases + 1))
    done
  fi
  echo "$name: $(($(wc -w <<<"$seeds"))) shuffled runs, $cases cases alone, $((failures - before)) failed"
done
echo "isolation: $runs runs, $failures failed"
[ $failures -eq 0 ]
