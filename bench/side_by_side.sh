#!/usr/bin/env bash
# Side by side on one private 1280x720 Xvfb display, one program after the other, each drawing
# and then sleeping 20 ms: the Linux program with the default scene and with parts of it off,
# the floor (floor_gl_x11: a clear and one full-screen textured quad a frame), and GL hacks of
# the xscreensaver-gl package as peers. Frames are counted the same way for every program, by
# the buffer swaps they make (swap_counter, loaded in front of each). For each: CPU per frame
# (user + system of the process, all its threads, over the frames shown after a warm-up), also
# as a ratio to the floor; time from start to the first frame, next to the least GL program
# (minimal_gl_x11); peak memory (VmHWM). Then the simulation step of Ondrel against the bare
# world step (mobile_step_bench). Exits non-zero when a goal is missed.
#   bench/side_by_side.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-15}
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

display=
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$state/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
export DISPLAY=":$display"
# The defaults, not the settings of whoever runs the benchmark.
export XDG_CONFIG_HOME="$state/config"

now_us() { date +%s%6N; }
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
swaps() { od -An -t u8 -N 8 "$1" | tr -d ' '; }
first_swap_us() { od -An -t u8 -j 8 -N 8 "$1" | tr -d ' '; }
peak_kib() { awk '$1 == "VmHWM:" {print $2}' "/proc/$1/status"; }

# measure NAME COMMAND...: prints "NAME ms_per_frame frames_per_second start_s peak_mib".
measure() {
  local name=$1
  shift
  local count="$state/$name.count"
  head -c 16 /dev/zero >"$count"
  local started pid
  started=$(now_us)
  LD_PRELOAD="$build/bin/libswap_counter.so" QM_SWAP_COUNT_FILE="$count" "$@" \
    >"$state/$name.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    [ "$(swaps "$count")" -gt 0 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$(swaps "$count")" -eq 0 ]; then
    echo "$name showed no frame; its output:" >&2
    cat "$state/$name.log" >&2
    kill "$pid" 2>/dev/null || true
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

# The first frame of the least GL program: it shows one frame and waits for a key.
least_start() {
  local count="$state/least.count" started pid
  head -c 16 /dev/zero >"$count"
  started=$(now_us)
  LD_PRELOAD="$build/bin/libswap_counter.so" QM_SWAP_COUNT_FILE="$count" \
    "$build/bin/minimal_gl_x11" >"$state/least.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    [ "$(swaps "$count")" -gt 0 ] && break
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$started" -v b="$(first_swap_us "$count")" 'BEGIN {printf "%.2f", (b - a) / 1e6}'
}

results="$state/results"
: >"$results"
run() { measure "$@" | tee -a "$results"; }
echo "# name, CPU ms per frame, frames per second, start to first frame (s), peak memory (MiB)"
run floor "$build/bin/floor_gl_x11"
run default "$program" --fullscreen
run no-flare-no-glare "$program" --fullscreen --has-lensflare false --is-blinding-active false
run plain-colour "$program" --fullscreen --environment-style Monochrome --has-lensflare false \
  --is-blinding-active false
for hack in "${peers[@]}"; do
  if [ -x "$hacks_dir/$hack" ]; then
    run "peer-$hack" "$hacks_dir/$hack" -root -delay 20000
  fi
done
least=$(for _ in 1 2 3; do least_start; echo; done | sort -n | sed -n 2p)
echo "least-gl-start $least" | tee -a "$results"

step_json="$state/step.json"
"$build/bin/mobile_step_bench" --benchmark_filter='^(StepSimulation/Ondrel/DefaultWind|BareWorldStep/Ondrel)$' \
  --benchmark_min_time=2 --benchmark_out="$step_json" --benchmark_out_format=json \
  >"$state/step.log" 2>&1
step_ratio=$(python3 - "$step_json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
step = [r["cpu_time"] for r in runs if r["name"].startswith("StepSimulation/")]
bare = [r["cpu_time"] for r in runs if r["name"].startswith("BareWorldStep/")]
print(f"{step[0] / bare[0]:.2f}")
PY
)

echo
echo "# as ratios to the floor measured in this run"
awk -v least="$least" -v step="$step_ratio" -v gf="$goal_frame" -v gs="$goal_start" \
  -v gm="$goal_memory_mib" -v gst="$goal_step" '
  $1 == "floor" {floor = $2}
  $1 != "least-gl-start" {name[++k] = $1; ms[k] = $2; start[k] = $4; peak[k] = $5}
  $1 == "default" {dms = $2; dstart = $4; dpeak = $5}
  END {
    for (i = 1; i <= k; ++i) printf "%-22s %6.2f ms  %5.2f x floor\n", name[i], ms[i], ms[i] / floor
    failed = 0
    printf "frame, default scene:   %.2f x floor (goal <= %s)%s\n", dms / floor, gf, dms / floor <= gf ? "" : "  MISSED"
    printf "start to first frame:   %.2f s = %.2f x the least GL program (%.2f s; goal <= %s)%s\n", dstart, dstart / least, least, gs, dstart / least <= gs ? "" : "  MISSED"
    printf "peak memory:            %d MiB (goal <= %d)%s\n", dpeak, gm, dpeak <= gm ? "" : "  MISSED"
    printf "Ondrel step:            %.2f x the bare world step (goal <= %s)%s\n", step, gst, step <= gst ? "" : "  MISSED"
    exit (dms / floor > gf || dstart / least > gs || dpeak > gm || step > gst)
  }' "$results"
