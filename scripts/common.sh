# Shared by the scripts in this folder; sourced, not run.
QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_CACHE=${QM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmar-mobiles}
export QM_ROOT QM_CACHE

log() { printf '[quillmar] %s\n' "$*" >&2; }
die() {
  printf '[quillmar] error: %s\n' "$*" >&2
  exit 1
}

# Runs a command with its output in a log file; shows the end of the log when it fails.
run_logged() {
  local logfile=$1
  shift
  if ! "$@" >>"$logfile" 2>&1; then
    tail -n 40 "$logfile" >&2
    die "failed: $* (whole log: $logfile)"
  fi
}
