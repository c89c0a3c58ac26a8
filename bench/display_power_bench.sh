#!/usr/bin/env bash
# The running saver's CPU use while it draws and while nothing of its picture can be seen, on a
# private 1280x720 Xvfb display with default settings: CPU (user + system over wall time, in
# per cent of one core) and frames per second in each phase, and the time from the picture's
# return to the next frame.
#   bench/display_power_bench.sh linux|windows [SECONDS] [BUILD_DIR]
# windows: the module's /s under Wine, the display switched off by the system's power-setting
# broadcast (tests/windows/saver_power_probe.c, built with the tests). linux: the program's
# --fullscreen with the monitors powered down (tests/shell/dpms_standin.c: neither Xvfb nor
# Xorg's dummy driver offers DPMS), then its window unmapped. Each phase lasts SECONDS
# (default 20). The goal: at most 1 % of a core while the picture cannot be seen.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
system=${1:?usage: display_power_bench.sh linux|windows [SECONDS] [BUILD_DIR]}
seconds=${2:-20}
case $system in
  linux) build=$(cd "${3:-$root/build/linux}" && pwd) ;;
  windows) build=$(cd "${3:-$root/build/windows}" && pwd) ;;
  *) echo "usage: display_power_bench.sh linux|windows [SECONDS] [BUILD_DIR]" >&2; exit 2 ;;
esac
state="$build/bench-display-power"
mkdir -p "$state"
clock_ticks=$(getconf CLK_TCK)
frames="$state/frames.log"
rm -f "$frames"

if [ "$system" = windows ]; then
  program="$build/bin/QuillmarMobiles.scr"
  probe="$build/bin/saver_power_probe.exe"
  [ -f "$program" ] && [ -f "$probe" ] ||
    { echo "build the windows preset first (no $program or $probe)" >&2; exit 1; }
  QM_XVFB_SCREEN=1280x720x24 "$root/cmake/wine-fixture.sh" start "$state" \
    "$build/machine-settings.reg" >/dev/null
  trap '"$root/cmake/wine-fixture.sh" stop "$state"' EXIT
  # shellcheck disable=SC1091
  . "$state/env"
  (QUILLMAR_FRAME_LOG=$(winepath -w "$frames") exec wine "$program" /s) >"$state/saver.out" 2>&1 &
  saver=$!
  phases=("the display switched off|wine $probe display off|wine $probe display on"
    "the window minimised|wine $probe window minimize|wine $probe window restore")
  exit_key=space
else
  program="$build/bin/quillmar-mobiles"
  standin="$build/bin/libdpms_standin.so"
  [ -x "$program" ] && [ -f "$standin" ] ||
    { echo "build the linux preset first (no $program or $standin)" >&2; exit 1; }
  # shellcheck source=bench/private_display.sh
  . "$here/private_display.sh"
  start_private_display "$state"
  echo on >"$state/dpms"
  (LD_PRELOAD=$standin QM_DPMS_LEVEL_FILE="$state/dpms" QUILLMAR_FRAME_LOG=$frames \
    exec "$program" --fullscreen) >"$state/saver.out" 2>&1 &
  saver=$!
  # shellcheck disable=SC2317 # called through the phases below
  unmap() { xdotool search --classname quillmar-mobiles windowunmap; }
  # shellcheck disable=SC2317
  map() { xdotool search --classname quillmar-mobiles windowmap; }
  phases=("the monitors powered down|echo off >$state/dpms|echo on >$state/dpms"
    "the window unmapped|unmap|map")
  exit_key=Escape
fi

now() { date +%s.%N; }
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
count() { if [ -f "$frames" ]; then wc -l <"$frames"; else echo 0; fi; }
for _ in $(seq 1200); do
  [ "$(count)" -gt 0 ] && break
  sleep 0.05
done
[ "$(count)" -gt 0 ] || { echo "no frame was shown" >&2; exit 1; }
sleep 3

# CPU in per cent of one core and frames per second over $seconds from now, as "CPU FPS".
measure() {
  local c0 c1 t0 t1 f0 f1
  c0=$(cpu_of "$saver")
  t0=$(now)
  f0=$(count)
  sleep "$seconds"
  c1=$(cpu_of "$saver")
  t1=$(now)
  f1=$(count)
  awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v f0="$f0" -v f1="$f1" -v hz="$clock_ticks" \
    'BEGIN {printf "%.2f %.1f\n", 100 * (c1 - c0) / hz / (t1 - t0), (f1 - f0) / (t1 - t0)}'
}

title="Linux program --fullscreen on Xvfb"
[ "$system" = windows ] && title="Windows module /s under Wine"
echo "$title, 1280x720, default settings, $seconds s a phase"
read -r cpu fps < <(measure)
printf '  %-34s CPU %6.2f %%  %6.1f frames/s\n' "drawing" "$cpu" "$fps"
status=0
for phase in "${phases[@]}"; do
  IFS='|' read -r what hide show <<<"$phase"
  eval "$hide" >/dev/null
  sleep 1
  read -r cpu fps < <(measure)
  printf '  %-34s CPU %6.2f %%  %6.1f frames/s\n' "$what" "$cpu" "$fps"
  awk -v c="$cpu" 'BEGIN {exit !(c > 1)}' && { echo "  above the goal of 1 % of a core" >&2; status=1; }
  before=$(count)
  shown=$(now)
  eval "$show" >/dev/null
  for _ in $(seq 2000); do
    [ "$(count)" -gt "$before" ] && break
    sleep 0.005
  done
  printf '  %-34s %.3f s\n' "  then back: first frame after" "$(awk -v a="$shown" -v b="$(now)" 'BEGIN {print b - a}')"
  sleep 2
done
xdotool key "$exit_key"
for _ in $(seq 200); do
  kill -0 "$saver" 2>/dev/null || break
  sleep 0.05
done
exit $status
