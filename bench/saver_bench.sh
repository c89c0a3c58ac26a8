#!/usr/bin/env bash
# The running saver on a private 1280x720 Xvfb display, with default settings: CPU use, frame
# intervals (over the whole run and minute by minute), time from start to the first frame next
# to the least OpenGL program of the same system, time from a key to the end of the process,
# memory, and what the process holds over the run (memory, file descriptors, threads, the
# renderer's textures and meshes; under Wine also GDI and USER objects and handles).
#   bench/saver_bench.sh linux|windows [SECONDS] [BUILD_DIR]
# linux runs build/linux/bin/quillmar-mobiles --fullscreen; windows runs the module's /s under
# Wine (build/windows). The saver runs SECONDS (default 20) after a 3-second warm-up; 600 makes
# the ten-minute long run. Exits non-zero when a resource grew over the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
system=${1:?usage: saver_bench.sh linux|windows [SECONDS] [BUILD_DIR]}
seconds=${2:-20}
case $system in
  linux) build=$(cd "${3:-$root/build/linux}" && pwd) ;;
  windows) build=$(cd "${3:-$root/build/windows}" && pwd) ;;
  *) echo "usage: saver_bench.sh linux|windows [SECONDS] [BUILD_DIR]" >&2; exit 2 ;;
esac
state="$build/bench-saver"
mkdir -p "$state"
clock_ticks=$(getconf CLK_TCK)

if [ "$system" = windows ]; then
  program="$build/bin/QuillmarMobiles.scr"
  minimal="$build/bin/minimal_gl_win32.exe"
  [ -f "$program" ] && [ -f "$minimal" ] ||
    { echo "build the windows preset first (no $program or $minimal)" >&2; exit 1; }
  QM_XVFB_SCREEN=1280x720x24 "$root/cmake/wine-fixture.sh" start "$state" \
    "$build/machine-settings.reg" >/dev/null
  trap '"$root/cmake/wine-fixture.sh" stop "$state"' EXIT
  # shellcheck disable=SC1091
  . "$state/env"
  log_name() { winepath -w "$1"; }
  start_saver() { exec wine "$program" /s; }
  start_minimal() { exec wine "$minimal"; }
  exit_key=space
else
  program="$build/bin/quillmar-mobiles"
  minimal="$build/bin/minimal_gl_x11"
  [ -x "$program" ] && [ -x "$minimal" ] ||
    { echo "build the linux preset first (no $program or $minimal)" >&2; exit 1; }
  # shellcheck source=bench/private_display.sh
  . "$here/private_display.sh"
  start_private_display "$state"
  log_name() { echo "$1"; }
  start_saver() { exec "$program" --fullscreen; }
  start_minimal() { exec "$minimal"; }
  exit_key=Escape
fi

now() { date +%s.%N; }
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
status_kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
wait_for_frame() {
  for _ in $(seq 1200); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  echo "no frame was shown" >&2
  return 1
}
wait_gone() {
  while kill -0 "$1" 2>/dev/null; do
    sleep 0.01
  done
}

# The least GL program: start to first frame.
xdotool mousemove 640 360
minimal_log="$state/minimal.log"
rm -f "$minimal_log"
minimal_start=$(now)
(QUILLMAR_FRAME_LOG=$(log_name "$minimal_log") start_minimal) >"$state/minimal.out" 2>&1 &
minimal_pid=$!
wait_for_frame "$minimal_log"
minimal_first=$(awk 'NR == 1 {print $1}' "$minimal_log")
xdotool key "$exit_key"
wait_gone "$minimal_pid"

# The saver.
frames="$state/frames.log"
samples="$state/samples.log"
rm -f "$frames" "$samples"
start=$(now)
(QUILLMAR_FRAME_LOG=$(log_name "$frames") start_saver) >"$state/saver.out" 2>&1 &
saver=$!
wait_for_frame "$frames"
first=$(awk 'NR == 1 {print $1}' "$frames")
sleep 3
steady_start=$(now)
steady_frames=$(wc -l <"$frames")
cpu_start=$(cpu_of "$saver")
# A sample every 5 seconds: time, resident KiB, open descriptors, threads.
sample() {
  echo "$(now) $(status_kib "$saver" VmRSS) $(find "/proc/$saver/fd" -mindepth 1 | wc -l)" \
    "$(status_kib "$saver" Threads)" >>"$samples"
}
end_at=$(awk -v s="$steady_start" -v d="$seconds" 'BEGIN {printf "%.3f", s + d}')
sample
while awk -v t="$(now)" -v e="$end_at" 'BEGIN {exit !(t < e)}'; do
  sleep "$(awk -v t="$(now)" -v e="$end_at" 'BEGIN {d = e - t; print (d < 5 ? (d > 0 ? d : 0) : 5)}')"
  kill -0 "$saver" 2>/dev/null || { echo "the saver ended by itself" >&2; exit 1; }
  sample
done
cpu_end=$(cpu_of "$saver")
steady_end=$(now)
peak_kib=$(status_kib "$saver" VmHWM)

key=$(now)
xdotool key "$exit_key"
wait_gone "$saver"
gone=$(now)

# Frame intervals of the steady state, in milliseconds, with the minute they fall in.
# The module writes its lines with Windows line ends.
tr -d '\r' <"$frames" >"$state/frames.txt"
frames="$state/frames.txt"
tail -n +"$steady_frames" "$frames" | awk -v s="$steady_start" \
  'NR > 1 {printf "%d %.3f\n", ($1 - s) / 60, ($1 - last) * 1000} {last = $1}' >"$state/intervals"
percentile() {  # percentile P of the intervals of minute M (all minutes when M is "all")
  awk -v m="$1" '$1 == m || m == "all" {print $2}' "$state/intervals" | sort -n |
    awk -v p="$2" '{v[NR] = $1} END {i = int(NR * p + 0.5); if (i < 1) i = 1; print v[i] + 0}'
}
count=$(wc -l <"$state/intervals")
minutes=$(awk 'END {print $1 + 0}' "$state/intervals")

title="Linux program --fullscreen on Xvfb"
[ "$system" = windows ] && title="Windows module /s under Wine"
awk -v start="$start" -v first="$first" -v mstart="$minimal_start" -v mfirst="$minimal_first" \
  -v s0="$steady_start" -v s1="$steady_end" -v c0="$cpu_start" -v c1="$cpu_end" \
  -v hz="$clock_ticks" -v n="$count" -v p50="$(percentile all 0.5)" \
  -v p95="$(percentile all 0.95)" -v key="$key" -v gone="$gone" -v peak="$peak_kib" \
  -v title="$title" 'BEGIN {
  wall = s1 - s0
  printf "%s, 1280x720, default settings (%d frames over %.1f s)\n", title, n, wall
  printf "  CPU (user+sys / wall)        %7.1f %%\n", 100 * (c1 - c0) / hz / wall
  printf "  frame interval p50 / p95     %7.1f / %.1f ms\n", p50, p95
  printf "  start to first frame         %7.2f s (least GL program: %.2f s)\n", first - start, mfirst - mstart
  printf "  key to process exit          %7.2f s\n", gone - key
  printf "  peak memory (VmHWM)          %7.1f MiB\n", peak / 1024
}'
if [ "$minutes" -ge 1 ]; then
  printf '  frame interval p50 by minute '
  for m in $(seq 0 "$minutes"); do
    printf ' %s' "$(percentile "$m" 0.5)"
  done
  printf ' ms\n'
fi

# What the process holds: first sample against the last, and the range in between.
status=0
report() {  # name, unit, file, column
  local first last low high
  read -r first last low high < <(awk -v c="$4" 'NR == 1 {f = $c; lo = $c; hi = $c}
    {l = $c; if ($c < lo) lo = $c; if ($c > hi) hi = $c} END {print f, l, lo, hi}' "$3")
  printf '  %-28s %7s -> %s %s (range %s..%s)\n' "$1" "$first" "$last" "$2" "$low" "$high"
}
report "resident memory" KiB "$samples" 2
report "file descriptors" "" "$samples" 3
report "threads" "" "$samples" 4
tail -n +"$steady_frames" "$frames" >"$state/steady_frames"
report "textures" "" "$state/steady_frames" 2
report "cached meshes" "" "$state/steady_frames" 3
if [ "$system" = windows ]; then
  # Wine answers 0 for these (Windows gives the real counts).
  if awk '$4 + $5 + $6 > 0 {found = 1} END {exit !found}' "$state/steady_frames"; then
    report "GDI objects" "" "$state/steady_frames" 4
    report "USER objects" "" "$state/steady_frames" 5
    report "kernel handles" "" "$state/steady_frames" 6
  else
    echo "  GDI objects, USER objects and handles: not counted by this Wine (all 0)"
  fi
fi

# Growth: any count above its first value at the end, or memory more than 8 MiB above its
# first steady sample (the allocator's own breathing stays well below that).
grew() {
  awk -v c="$2" -v slack="$3" 'NR == 1 {f = $c} {l = $c} END {exit !(l > f + slack)}' "$1"
}
for check in "$samples 2 8192 resident-memory" "$samples 3 0 file-descriptors" \
  "$samples 4 0 threads" "$state/steady_frames 2 0 textures" "$state/steady_frames 3 0 meshes"; do
  read -r file column slack name <<<"$check"
  if grew "$file" "$column" "$slack"; then
    echo "grew: $name" >&2
    status=1
  fi
done
if [ "$system" = windows ]; then
  for column in 4 5 6; do
    if grew "$state/steady_frames" "$column" 0; then
      echo "grew: column $column of the frame log (GDI, USER, handles)" >&2
      status=1
    fi
  done
fi
exit $status
