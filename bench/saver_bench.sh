#!/usr/bin/env bash
# The running saver under Wine on a 1280x720 Xvfb display: CPU use, frame intervals, time from
# start to the first frame, time from a key to the end of the process, peak memory.
#   bench/saver_bench.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR is the Windows build (default build/windows); the saver runs SECONDS (default 20).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
seconds=${2:-20}
module="$build/bin/QuillmarMobiles.scr"
state="$build/bench-wine"
[ -f "$module" ] || { echo "no $module: build the windows preset first" >&2; exit 1; }

QM_XVFB_SCREEN=1280x720x24 "$root/cmake/wine-fixture.sh" start "$state" \
  "$build/machine-settings.reg" >/dev/null
trap '"$root/cmake/wine-fixture.sh" stop "$state"' EXIT
# shellcheck disable=SC1091
. "$state/env"

frames="$state/frames.log"
rm -f "$frames"
clock_ticks=$(getconf CLK_TCK)
cpu_of() {  # user + system time of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

xdotool mousemove 640 360
start=$(date +%s.%N)
QUILLMAR_FRAME_LOG=$(winepath -w "$frames") wine "$module" /s >"$state/saver.log" 2>&1 &
saver=$!
for _ in $(seq 600); do
  [ -s "$frames" ] && break
  sleep 0.05
done
first=$(head -n 1 "$frames")

# The steady state: from 3 seconds after the first frame on.
sleep 3
steady_start=$(date +%s.%N)
steady_frames=$(wc -l <"$frames")
cpu_start=$(cpu_of "$saver")
sleep "$seconds"
cpu_end=$(cpu_of "$saver")
steady_end=$(date +%s.%N)
peak_kib=$(awk '/VmHWM/ {print $2}' "/proc/$saver/status")
rss_kib=$(awk '/VmRSS/ {print $2}' "/proc/$saver/status")

key=$(date +%s.%N)
xdotool key space
while kill -0 "$saver" 2>/dev/null; do
  sleep 0.01
done
gone=$(date +%s.%N)

# Frame intervals of the steady state, in milliseconds.
intervals=$(tail -n +"$steady_frames" "$frames" | awk 'NR > 1 {printf "%.3f\n", ($1 - last) * 1000} {last = $1}' | sort -n)
count=$(wc -l <<<"$intervals")
percentile() {
  local index
  index=$(awk -v n="$count" -v p="$1" 'BEGIN { i = int(n * p + 0.5); if (i < 1) i = 1; print i }')
  sed -n "${index}p" <<<"$intervals"
}

awk -v start="$start" -v first="$first" -v s0="$steady_start" -v s1="$steady_end" \
  -v c0="$cpu_start" -v c1="$cpu_end" -v hz="$clock_ticks" -v n="$count" \
  -v p50="$(percentile 0.5)" -v p95="$(percentile 0.95)" -v key="$key" -v gone="$gone" \
  -v peak="$peak_kib" -v rss="$rss_kib" 'BEGIN {
  wall = s1 - s0
  printf "saver under Wine, 1280x720, default settings (%d frames measured over %.1f s)\n", n, wall
  printf "  CPU (user+sys / wall)       %6.1f %%\n", 100 * (c1 - c0) / hz / wall
  printf "  frame interval p50          %6.1f ms\n", p50
  printf "  frame interval p95          %6.1f ms\n", p95
  printf "  start to first frame        %6.2f s\n", first - start
  printf "  key to process exit         %6.2f s\n", gone - key
  printf "  peak memory (VmHWM)         %6.1f MiB (resident at the end %.1f MiB)\n", peak / 1024, rss / 1024
}'
