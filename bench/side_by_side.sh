#!/usr/bin/env bash
# Side by side on one private 1280x720 Xvfb display, one program after the other, each drawing
# and then sleeping 20 ms: the Linux program with the default scene and with parts of it off,
# the floor (floor_gl_x11: a clear and one full-screen textured quad a frame), and GL hacks of
# the xscreensaver-gl package as peers. Frames are counted the same way for every program, by
# the buffer swaps they make (swap_counter, loaded in front of each). For each: CPU per frame
# (user + system of the process, all its threads, over SECONDS after a warm-up), also as a
# ratio to the floor; the floor and the default scene are taken in turns, three times, and
# compared by their medians. Then the start to the first frame against the least GL program
# (minimal_gl_x11, medians of five starts), the default scene's peak memory (VmHWM) and the
# simulation step of Ondrel against the bare world step (mobile_step_bench). Exits non-zero
# when a goal is missed.
#   bench/side_by_side.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-20}
build=$(cd "${2:-$root/build/linux}" && pwd)
warm_up=3
hacks_dir=/usr/libexec/xscreensaver
peers=(gears glknots moebius superquadrics pipes molecule)
# Goals: CPU per frame of the default scene against the floor, start against the least GL
# program, peak memory, Ondrel's step against the bare world step.
goal_frame=1.3
goal_start=1.5
goal_memory_mib=130
goal_step=1.05

program="$build/bin/quillmar-mobiles"
for file in "$program" "$build/bin/floor_gl_x11" "$build/bin/minimal_gl_x11" \
  "$build/bin/libswap_counter.so" "$build/bin/mobile_step_bench"; do
  [ -e "$file" ] || { echo "build the linux preset first (no $file)" >&2; exit 1; }
done
state="$build/bench-side-by-side"
rm -rf "$state"
mkdir -p "$state"
clock_ticks=$(getconf CLK_TCK)

# shellcheck source=bench/private_display.sh
. "$here/private_display.sh"
start_private_display "$state"

now_us() { date +%s%6N; }
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
swaps() { od -An -t u8 -N 8 "$1" | tr -d ' '; }
first_swap_us() { od -An -t u8 -j 8 -N 8 "$1" | tr -d ' '; }
peak_kib() { awk '$1 == "VmHWM:" {print $2}' "/proc/$1/status"; }

# launch COUNT_FILE LOG COMMAND...: starts the command with the swap counter in front of it and
# waits for its first frame; sets pid and started (µs since the epoch). Fails, with the
# program ended, when it shows none within 30 seconds.
launch() {
  local count=$1 log=$2
  shift 2
  head -c 16 /dev/zero >"$count"
  started=$(now_us)
  LD_PRELOAD="$build/bin/libswap_counter.so" QM_SWAP_COUNT_FILE="$count" "$@" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1500); do
    [ "$(swaps "$count")" -gt 0 ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return 1
}

# measure NAME COMMAND...: prints "NAME ms_per_frame frames_per_second start_s peak_mib".
measure() {
  local name=$1
  shift
  local count="$state/$name.count"
  if ! launch "$count" "$state/$name.log" "$@"; then
    echo "$name showed no frame; its output:" >&2
    cat "$state/$name.log" >&2
    return 1
  fi
  local start_s
  start_s=$(awk -v a="$started" -v b="$(first_swap_us "$count")" 'BEGIN {printf "%.2f", (b - a) / 1e6}')
  sleep "$warm_up"
  local cpu0 n0 t0 cpu1 n1 t1 peak
  cpu0=$(cpu_of "$pid")
  n0=$(swaps "$count")
  t0=$(now_us)
  sleep "$seconds"
  cpu1=$(cpu_of "$pid")
  n1=$(swaps "$count")
  t1=$(now_us)
  peak=$(peak_kib "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v name="$name" -v c="$((cpu1 - cpu0))" -v n="$((n1 - n0))" -v tk="$clock_ticks" \
    -v dt="$((t1 - t0))" -v s="$start_s" -v p="$peak" \
    'BEGIN {printf "%s %.2f %.1f %s %.0f\n", name, c / tk * 1000 / n, n / (dt / 1e6), s, p / 1024}'
}

# first_frame NAME COMMAND...: the time from start to the first frame shown, median of five
# starts, each program ended after its first frame.
first_frame() {
  local name=$1
  shift
  local count="$state/$name.first"
  for _ in 1 2 3 4 5; do
    launch "$count" "$state/$name.first.log" "$@" || { echo "$name showed no frame" >&2; return 1; }
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$started" -v b="$(first_swap_us "$count")" 'BEGIN {printf "%.3f\n", (b - a) / 1e6}'
  done | sort -n | sed -n 3p
}

results="$state/results"
: >"$results"
run() { measure "$@" | tee -a "$results"; }
echo "# name, CPU ms per frame, frames per second, start to first frame (s), peak memory (MiB)"
# The floor and the default scene in turns, three times: the machine's own load changes over
# minutes, and the ratio is taken between neighbours.
for round in 1 2 3; do
  run "floor.$round" "$build/bin/floor_gl_x11"
  run "default.$round" "$program" --fullscreen
done
run light-in-view "$program" --fullscreen --view-rotation 0 --view-pos-angle 180
run no-flare-no-glare "$program" --fullscreen --has-lensflare false --is-blinding-active false
run plain-colour "$program" --fullscreen --environment-style Monochrome --has-lensflare false \
  --is-blinding-active false
for hack in "${peers[@]}"; do
  if [ -x "$hacks_dir/$hack" ]; then
    run "peer-$hack" "$hacks_dir/$hack" -root -delay 20000
  fi
done
least=$(first_frame least "$build/bin/minimal_gl_x11")
start=$(first_frame default "$program" --fullscreen)
echo "start $start least-gl-program $least" | tee -a "$results"

# The benchmark prints the ratio of the step to the bare world step itself.
"$build/bin/mobile_step_bench" --benchmark_filter='^(StepSimulation/Ondrel/DefaultWind|BareWorldStep/Ondrel)$' \
  --benchmark_min_time=2 >"$state/step.log" 2>&1
step_ratio=$(sed 's/\x1b\[[0-9;]*m//g' "$state/step.log" |
  awk '$1 == "Ondrel" && $2 == "DefaultWind" {print $NF}')
[ -n "$step_ratio" ] || { echo "no step ratio in $state/step.log" >&2; exit 1; }

echo
echo "# as ratios to the floor measured in this run (the median of the three rounds for both)"
awk -v step="$step_ratio" -v gf="$goal_frame" -v gs="$goal_start" -v gm="$goal_memory_mib" \
  -v gst="$goal_step" '
  function median3(a, b, c) { return a + b + c - (a < b ? (a < c ? a : c) : (b < c ? b : c)) - (a > b ? (a > c ? a : c) : (b > c ? b : c)) }
  $1 == "start" {start = $2; least = $4; next}
  {split($1, part, "."); name = part[1]}
  name == "floor" {floors[++nf] = $2}
  name == "default" {defaults[++nd] = $2; peak = peak > $5 ? peak : $5}
  {order[++k] = $1; ms[k] = $2}
  END {
    floor = median3(floors[1], floors[2], floors[3])
    dms = median3(defaults[1], defaults[2], defaults[3])
    for (i = 1; i <= k; ++i) printf "%-24s %6.2f ms  %5.2f x floor\n", order[i], ms[i], ms[i] / floor
    printf "frame, default scene:   %.2f ms = %.2f x the floor (%.2f ms; goal <= %s)%s\n", dms, dms / floor, floor, gf, dms / floor <= gf ? "" : "  MISSED"
    printf "start to first frame:   %.2f s = %.2f x the least GL program (%.2f s; goal <= %s)%s\n", start, start / least, least, gs, start / least <= gs ? "" : "  MISSED"
    printf "peak memory:            %d MiB (goal <= %d)%s\n", peak, gm, peak <= gm ? "" : "  MISSED"
    printf "Ondrel step:            %.2f x the bare world step (goal <= %s)%s\n", step, gst, step <= gst ? "" : "  MISSED"
    exit (dms / floor > gf || start / least > gs || peak > gm || step > gst)
  }' "$results"
