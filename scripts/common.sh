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

# A compiler cache outside the work tree, shared by every clone on this machine: the cache's
# paths below the clone are taken relative to it, so that a fresh clone in another folder
# (as CI makes) reuses what an earlier build compiled. It applies to build trees configured
# anew; scripts/setup installs ccache. QM_CCACHE=0 builds without it.
if [ "${QM_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_DIR=${CCACHE_DIR:-$QM_CACHE/ccache}
  export CCACHE_BASEDIR=$QM_ROOT CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-12G}
fi

# The fuzz targets: tests/fuzz/NAME_fuzz.cpp, built by the fuzz preset as bin/NAME_fuzzer.
# shellcheck disable=SC2034 # used by the scripts that source this file
QM_FUZZ_TARGETS=(settings mesh image translations_stream translations_property translations_csv design)

# Runs one fuzz target of build/fuzz for a number of seconds on the corpus folders given:
# new inputs go into the first one, an input that makes the target fail is left in build/fuzz
# as crash-*. A target with a dictionary of its format's words, tests/fuzz/dict/TARGET.dict,
# gets it, so that even a run from an empty corpus soon reaches past the headers.
#   fuzz_target TARGET SECONDS CORPUS...
fuzz_target() {
  local target=$1 seconds=$2
  shift 2
  local dict=()
  if [ -f "$QM_ROOT/tests/fuzz/dict/$target.dict" ]; then
    dict=(-dict="$QM_ROOT/tests/fuzz/dict/$target.dict")
  fi
  (cd "$QM_ROOT/build/fuzz" &&
    "bin/${target}_fuzzer" -max_total_time="$seconds" -max_len=4096 "${dict[@]}" "$@")
}
