#!/usr/bin/env bash
# The Linux program while nothing of its picture can be seen: its own window unmapped or wholly
# covered by another, another program's window (as XScreenSaver and xsecurelock pass theirs)
# unmapped, the monitors powered down under --fullscreen and --root. No buffer swap is made
# meanwhile (swap_counter counts them) and no frame is noted in QUILLMAR_FRAME_LOG, and drawing
# resumes once the picture can be seen again. The monitors' power comes from dpms_standin
# (neither Xvfb nor Xorg's dummy driver offers DPMS).
#   display_power_test.sh PROGRAM SWAP_COUNTER DPMS_STANDIN OUT_DIR   (on a private display)
set -uo pipefail
program=$1
swap_counter=$2
dpms_standin=$3
out=$4
rm -rf "$out"
mkdir -p "$out"
unset XSCREENSAVER_WINDOW

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

pids=()
end() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}
trap end EXIT

# A program built with the address sanitizer needs its runtime first among the preloaded
# libraries.
preload="$swap_counter $dpms_standin"
asan_runtime=$(ldd "$program" | awk '/libasan/ {print $3; exit}')
[ -z "$asan_runtime" ] || preload="$asan_runtime $preload"

# Starts the program with the options given, counting its swaps in $out/$name.count and its
# frames in $out/$name.frames; its process into $pid.
start() {
  name=$1
  shift
  head -c 16 /dev/zero >"$out/$name.count"
  rm -f "$out/$name.frames"
  LD_PRELOAD="$preload" QM_SWAP_COUNT_FILE="$out/$name.count" \
    QM_DPMS_LEVEL_FILE="$out/dpms" QUILLMAR_FRAME_LOG="$out/$name.frames" \
    "$program" --seed 1 "$@" >"$out/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
swaps() {
  od -An -t u8 -N 8 "$out/$name.count" | tr -d ' '
}
frames() {
  if [ -f "$out/$name.frames" ]; then wc -l <"$out/$name.frames"; else echo 0; fi
}
# Whether more swaps than $1 are made within 20 seconds.
swaps_after() {
  for _ in $(seq 200); do
    [ "$(swaps)" -gt "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Whether more frames than $1 are noted within 20 seconds.
frames_after() {
  for _ in $(seq 200); do
    [ "$(frames)" -gt "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Whether neither a swap nor a frame comes over 3 seconds, a moment after the change.
nothing_drawn() {
  sleep 1
  local swapped noted
  swapped=$(swaps)
  noted=$(frames)
  sleep 3
  [ "$(swaps)" -eq "$swapped" ] && [ "$(frames)" -eq "$noted" ]
}
# The id of the top-level window of class $1 (WM_CLASS's name), once there is one.
window_of() {
  for _ in $(seq 200); do
    local id
    id=$(xdotool search --classname "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.1
  done
  return 1
}

echo on >"$out/dpms"

# Each case: what, the program's options, what hides the picture and what shows it again
# (unmap, cover, dpms), and a host window made by another program (xmessage) or "-".
while IFS='|' read -r what options how host; do
  target=
  if [ "$host" = host ]; then
    xmessage -geometry 400x300+10+10 -name quillmar-host "a host's window" &
    pids+=("$!")
    target=$(window_of quillmar-host)
    # shellcheck disable=SC2086
    start case $options "$target"
  else
    # shellcheck disable=SC2086
    start case $options
    [ "${how%% *}" = dpms ] || target=$(window_of quillmar-mobiles)
  fi
  check "$what: the program draws" swaps_after 5
  case $how in
    unmap) xdotool windowunmap "$target" ;;
    cover)
      saved_name=$name
      saved_pid=$pid
      start cover --fullscreen
      cover_pid=$pid
      name=$saved_name
      pid=$saved_pid
      ;;
    dpms*) echo "${how#dpms }" >"$out/dpms" ;;
  esac
  check "$what: nothing is drawn while it cannot be seen" nothing_drawn
  check "$what: the program still runs" kill -0 "$pid"
  count=$(swaps)
  noted=$(frames)
  case $how in
    unmap) xdotool windowmap "$target" ;;
    cover) kill "$cover_pid" ;;
    dpms*) echo on >"$out/dpms" ;;
  esac
  check "$what, then seen again: drawing resumes" swaps_after "$count"
  check "$what, then seen again: its frames are noted" frames_after "$noted"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ "$host" = host ]; then
    xdotool search --classname quillmar-host windowkill 2>/dev/null
  fi
  sleep 0.5
done <<'EOT'
its own window, unmapped|--window --size 320x240|unmap|-
its own window, covered by a full-screen window|--window --size 320x240|cover|-
another program's window (--window-id), unmapped|--window-id|unmap|host
--fullscreen, the monitors powered down|--fullscreen|dpms off|-
--root, the monitors powered down|--root|dpms off|-
--fullscreen, the monitors at standby|--fullscreen|dpms standby|-
EOT

echo "$failures failed"
[ "$failures" -eq 0 ]
