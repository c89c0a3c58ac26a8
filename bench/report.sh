#!/usr/bin/env bash
# Every figure of docs/performance.md in one run, one after the other on a quiet machine:
# the simulation step against the bare world step, each model's tick and drawing at two sizes
# with their heap allocations, and the whole saver on both systems (CPU, frame pacing, start to
# first frame, key to exit, memory, resources held).
#   bench/report.sh [SAVER_SECONDS]
# Builds the linux and windows presets first. SAVER_SECONDS (default 30) is how long each saver
# runs after its warm-up.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-30}
cd "$root"

for preset in linux windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done

echo "== machine"
echo "date:     $(date -u '+%Y-%m-%d %H:%M UTC')"
echo "commit:   $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' (with changes)')"
echo "cpu:      $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores"
echo "memory:   $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)"
echo "kernel:   $(uname -r)"
echo "mesa:     $(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown) (llvmpipe)"
echo "wine:     $(wine --version 2>/dev/null || echo none)"
echo "load:     $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) before the run"

echo
echo "== simulation step against the bare world step (build/linux/bin/mobile_step_bench)"
build/linux/bin/mobile_step_bench --benchmark_min_time=2 --benchmark_color=false 2>&1

echo
echo "== a frame of each model, tick and drawing apart (build/linux/bin/frame_bench)"
build/linux/bin/frame_bench --benchmark_min_time=2 --benchmark_color=false 2>&1

for system in linux windows; do
  echo
  echo "== the whole saver (bench/saver_bench.sh $system $seconds)"
  bench/saver_bench.sh "$system" "$seconds"
done
