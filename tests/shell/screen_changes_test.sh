#!/usr/bin/env bash
# The Linux program's full screen and root window across changes of the screen made with
# xrandr while it runs, on Xorg's dummy driver (the two-monitor display): on one monitor that
# grows and shrinks, the new screen is covered whole with the mobile on it; on two monitors,
# the frames are placed again when a monitor takes a new mode, when the monitors trade places
# (the screen keeping its size), and when a monitor is added or goes. Looked at in screenshots, on a plain background of one
# colour: a part of the screen that the program covers shows that colour at its corners and
# around the mobile, a part it leaves is black.
#   screen_changes_test.sh STATE_DIR PROGRAM OUT_DIR
# STATE_DIR is that of the two-monitor display (the fixture two_monitor_display), whose layout
# (1024x768 primary at 0,0, 800x600 at 1024,0) the test puts back when it ends.
set -uo pipefail
state=$1
program=$2
out=$3

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"
export XDG_CONFIG_HOME="$out/config"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

back='#3366cc'
layout=(--output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 --mode 800x600
  --pos 1024x0)
pid=
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait_gone "$pid" 10 || kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pid=
}
trap 'stop; xrandr "${layout[@]}"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The share (0 to 1) of the pixels of part $2 (WxH+X+Y) of image $1 that show the background,
# and of those that show the mobile (neither the background nor black).
background_share() {
  convert "$1" -crop "$2" +repage -alpha set -fuzz 10% -transparent "$back" -alpha extract \
    -negate -format "%[fx:mean]" info:
}
mobile_share() {
  convert "$1" -crop "$2" +repage -alpha set -fuzz 10% -transparent "$back" -fuzz 4% \
    -transparent black -alpha extract -format "%[fx:mean]" info:
}
# Whether part $2 of image $1 is covered: its four corners show the background, most of it
# does, and the mobile is on it.
covered() {
  local size=${2%%+*} left top w h corner
  left=$(cut -d+ -f2 <<<"$2")
  top=$(cut -d+ -f3 <<<"$2")
  w=${size%x*}
  h=${size#*x}
  for corner in "$left+$top" "$((left + w - 16))+$top" "$left+$((top + h - 16))" \
    "$((left + w - 16))+$((top + h - 16))"; do
    at_least "$(background_share "$1" "16x16+$corner")" 0.95 || return 1
  done
  at_least "$(background_share "$1" "$2")" 0.5 && between "$(mobile_share "$1" "$2")" 0.005 0.5
}
black() {
  at_most "$(convert "$1" -crop "$2" +repage -colorspace Gray -threshold 4% -format "%[fx:mean]" \
    info:)" 0.001
}
# Whether the screenshot $1 shows every part of the expectation "covered:GEOMETRY" or
# "black:GEOMETRY" of the words after it.
shows() {
  local shot=$1 part
  shift
  for part in "$@"; do
    "${part%%:*}" "$shot" "${part#*:}" || return 1
  done
}
# Screenshots into $1 until it shows what the rest expects, for up to 10 s.
shoot_until() {
  local shot=$1
  shift
  for _ in $(seq 20); do
    import -window root "$shot" 2>/dev/null && shows "$shot" "$@" && return 0
    sleep 0.5
  done
  return 1
}
# The parts of the last screenshot, for the report of a failed check.
describe() {
  local shot=$1 part
  shift
  for part in "$@"; do
    printf ' %s: background %s mobile %s' "${part#*:}" \
      "$(background_share "$shot" "${part#*:}" 2>/dev/null)" \
      "$(mobile_share "$shot" "${part#*:}" 2>/dev/null)"
  done
}

# Each scenario: its name, the monitor mode and the layout it starts from (DUMMY0 is the
# primary monitor). Each step: its scenario, the arguments of xrandr, and what the screen shows
# after them.
scenarios=(
  "one monitor|0|--output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 --off"
  "two monitors, the mobile on every one|1|${layout[*]}"
  "two monitors, the mobile on the primary one|0|${layout[*]}"
  "a second monitor plugged in and out, the mobile on every one|1|--output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 --off"
)
steps=(
  "0|--output DUMMY0 --mode 1920x1080|covered:1920x1080+0+0"
  "0|--output DUMMY0 --mode 800x600|covered:800x600+0+0"
  "1|--output DUMMY1 --mode 1024x768|covered:1024x768+0+0 covered:1024x768+1024+0"
  "1|--output DUMMY1 --mode 640x480|covered:1024x768+0+0 covered:640x480+1024+0"
  # The screen keeps its size, 1824x768; the primary monitor moves to the right.
  "2|--output DUMMY1 --pos 0x0 --output DUMMY0 --pos 800x0|covered:1024x768+800+0 black:800x600+0+0"
  "3|--output DUMMY1 --mode 800x600 --pos 1024x0|covered:1024x768+0+0 covered:800x600+1024+0"
  "3|--output DUMMY1 --off|covered:1024x768+0+0"
)

for i in "${!scenarios[@]}"; do
  IFS='|' read -r name mode start <<<"${scenarios[i]}"
  for where in --fullscreen --root; do
    # shellcheck disable=SC2086 # the layout's words
    xrandr $start || { check "$name, $where: xrandr takes the starting layout" false; continue; }
    "$program" "$where" --monitor-mode "$mode" --environment-style monochrome --backcolor "$back" \
      --is-blinding-active no >>"$out/program.log" 2>&1 &
    pid=$!
    geometry=$(xrandr | sed -n 's/^DUMMY0 connected primary \([0-9x+]*\).*/\1/p')
    check "$name, $where: the primary monitor is covered at the start" \
      shoot_until "$out/$i$where-start.png" "covered:$geometry"
    n=0
    for step in "${steps[@]}"; do
      [ "${step%%|*}" = "$i" ] || continue
      IFS='|' read -r _ change expected <<<"$step"
      read -r -a parts <<<"$expected"
      n=$((n + 1))
      shot="$out/$i$where-$n.png"
      # shellcheck disable=SC2086 # the change's words
      xrandr $change || { check "$name, $where: xrandr $change" false; continue; }
      shoot_until "$shot" "${parts[@]}"
      check "$name, $where: after xrandr $change the screen shows ${parts[*]}
    ($(describe "$shot" "${parts[@]}"))" shows "$shot" "${parts[@]}"
    done
    kill -0 "$pid" 2>/dev/null
    check "$name, $where: the program runs on" test $? -eq 0
    stop
  done
done

xrandr "${layout[@]}"
check "the display has its two monitors back" \
  test "$(xrandr --listmonitors | sed -n 's/^ [0-9]: [+*]*\([^ ]*\) \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9+]*\).*/\1 \2x\3+\4/p' | tr '\n' ' ')" = \
  "DUMMY0 1024x768+0+0 DUMMY1 800x600+1024+0 "
grep -q "quillmar-mobiles: " "$out/program.log" &&
  check "the program reported nothing: $(head -3 "$out/program.log")" false

echo "$failures failed"
[ "$failures" -eq 0 ]
