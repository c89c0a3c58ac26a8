# shellcheck shell=bash
# The checks of the shell tests: `check WHAT COMMAND...` runs the command and reports
# "ok - WHAT" or "FAIL - WHAT"; $failures counts the failed ones. Sourced by the tests.

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    failures=$((failures + 1))
  fi
}

# Waits up to $2 seconds for process $1 to end.
wait_gone() {
  local pid=$1
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
