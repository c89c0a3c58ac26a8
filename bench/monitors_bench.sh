#!/usr/bin/env bash
# What a second monitor costs the Windows module's saver: the saver under Wine on a display of
# two monitors (1024x768 and 800x600, tests/support/two_monitor_display.sh), once with
# MonitorMode 0 (one frame) and once with MonitorMode 1 (a frame per monitor), each for
# SECONDS after its first frames and a warm-up of 3 seconds. Prints per mode the rounds of the animation loop (one
# picture per frame each) a second, the saver's CPU (user + system over wall time, one core =
# 100 %), its CPU per round and per drawn picture, the X server's CPU and the saver's peak
# memory (VmHWM).
#   bench/monitors_bench.sh [SECONDS]      (default 15; build the windows preset first)
set -euo pipefail
seconds=${1:-15}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/windows"
program="$build/bin/QuillmarMobiles.scr"
[ -f "$program" ] || { echo "build the windows preset first (no $program)" >&2; exit 1; }
state="$build/bench-monitors"
mkdir -p "$state"
clock_ticks=$(getconf CLK_TCK)

cleanup() {
  "$root/cmake/wine-fixture.sh" stop "$state/wine" || true
  "$root/tests/support/two_monitor_display.sh" stop "$state/display" || true
}
trap cleanup EXIT
"$root/tests/support/two_monitor_display.sh" start "$state/display" >/dev/null
QM_X_DISPLAY_ENV="$state/display/env" "$root/cmake/wine-fixture.sh" start "$state/wine" \
  "$build/machine-settings.reg" >/dev/null
# shellcheck disable=SC1091
. "$state/wine/env"
xorg=$(cat "$state/display/xorg.pid")

cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
now() { date +%s.%N; }
key='HKCU\Software\ardyn\QuillmarScreensaver'

printf "%-26s %10s %10s %14s %14s %10s %12s\n" "" "rounds/s" "saver CPU" "CPU per round" \
  "CPU per frame" "X CPU" "peak memory"
for mode in 0 1; do
  frames_per_round=$((mode == 1 ? 2 : 1))
  wine reg add "$key" /v MonitorMode /t REG_DWORD /d "$mode" /f >/dev/null 2>&1
  log="$state/frames-$mode.log"
  rm -f "$log"
  xdotool mousemove 500 400
  (QUILLMAR_FRAME_LOG=$(winepath -w "$log") exec wine "$program" /s) >"$state/saver-$mode.out" 2>&1 &
  saver=$!
  # The first frames, then the warm-up.
  for _ in $(seq 600); do
    [ -f "$log" ] && [ "$(wc -l <"$log")" -ge 10 ] && break
    sleep 0.1
  done
  [ -f "$log" ] || { echo "MonitorMode $mode: no frame within a minute" >&2; exit 1; }
  sleep 3
  t0=$(now)
  c0=$(cpu_of "$saver")
  x0=$(cpu_of "$xorg")
  n0=$(wc -l <"$log")
  sleep "$seconds"
  t1=$(now)
  c1=$(cpu_of "$saver")
  x1=$(cpu_of "$xorg")
  n1=$(wc -l <"$log")
  peak=$(awk '$1 == "VmHWM:" {print $2}' "/proc/$saver/status")
  xdotool key space
  for _ in $(seq 100); do kill -0 "$saver" 2>/dev/null || break; sleep 0.1; done
  kill "$saver" 2>/dev/null || true
  wait "$saver" 2>/dev/null || true
  awk -v t="$(echo "$t1 - $t0" | bc)" -v peak="$peak" -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v n=$((n1 - n0)) \
    -v f="$frames_per_round" -v hz="$clock_ticks" -v mode="$mode" 'BEGIN {
      rounds = n / f
      printf "%-26s %10.1f %9.1f%% %11.1f ms %11.1f ms %9.1f%% %8.0f MiB\n",
        "MonitorMode " mode " (" f " frame" (f > 1 ? "s" : "") ")", rounds / t,
        100 * c / hz / t, 1000 * c / hz / rounds, 1000 * c / hz / n, 100 * x / hz / t, peak / 1024
    }'
done
wine reg delete "$key" /v MonitorMode /f >/dev/null 2>&1 || true
