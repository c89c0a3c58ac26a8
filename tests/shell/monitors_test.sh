#!/usr/bin/env bash
# The Linux program on a display of two monitors (1024x768 primary at 0,0, 800x600 at 1024,0),
# looked at in screenshots: with --fullscreen and --monitor-mode 0 the mobile on the primary
# monitor and the other one plain black, with 1 a moving mobile on each; the root window
# likewise; Escape ends it; and the display keeps both monitors after it ends.
#   monitors_test.sh STATE_DIR PROGRAM OUT_DIR
# STATE_DIR is that of the two-monitor display (the fixture two_monitor_display).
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


monitors() {
  xrandr --listmonitors | sed -n 's/^Monitors: //p'
}

# A plain black background, no glare: whatever is lit is the mobile.
run() { # run MODE WHERE
  "$program" "$2" --monitor-mode "$1" --environment-style monochrome --backcolor '#000000' \
    --is-blinding-active no >>"$out/program.log" 2>&1 &
  pid=$!
}
stop() {
  kill "$pid" 2>/dev/null
  wait_gone "$pid" 10 || kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

check "the display has two monitors" test "$(monitors)" = 2

run 0 --fullscreen
check "mode 0: the primary monitor shows the mobile" shoot_monitors "$out/mode0"
check "mode 0: the second monitor stays black (lit $(lit_share "$out/mode0-second.png"))" \
  at_most "$(lit_share "$out/mode0-second.png")" 0
window=$(xdotool search --pid "$pid" --class QuillmarMobiles 2>/dev/null | head -1)
xdotool key --window "$window" Escape
check "mode 0: Escape ends the program" wait_gone "$pid" 20
stop
check "the display keeps its two monitors after the program" test "$(monitors)" = 2

for where in --fullscreen --root; do
  run 1 "$where"
  shoot_monitors "$out/mode1$where-a"
  sleep 1
  shoot_monitors "$out/mode1$where-b"
  for monitor in primary second; do
    lit=$(lit_share "$out/mode1$where-b-$monitor.png")
    changed=$(changed_pixels "$out/mode1$where-a-$monitor.png" "$out/mode1$where-b-$monitor.png")
    check "mode 1, $where: the $monitor monitor shows the mobile (lit $lit)" \
      between "$lit" 0.005 0.5
    check "mode 1, $where: the mobile moves on the $monitor monitor ($changed pixels changed)" \
      at_least "$changed" 200
  done
  stop
done
check "the display still has two monitors" test "$(monitors)" = 2

echo "$failures failed"
[ "$failures" -eq 0 ]
