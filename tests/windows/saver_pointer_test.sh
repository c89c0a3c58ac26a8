#!/usr/bin/env bash
# The full-screen saver and the pointer, moved with xdotool the way a hand moves it: slowly in
# many small steps, or in one quick jump. Every move is measured from where the pointer rested
# when the saver started; more than 10 pixels along x or y ends it.
#   saver_pointer_test.sh STATE_DIR MODULE OUT_DIR
# Also run on the display of two monitors (STATE_DIR of the fixture wine_two_monitors), where
# the pointer walks over the second monitor's frame with a mobile on every monitor.
set -uo pipefail
state=$1
module=$2
out=$3

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# shellcheck source=tests/windows/saver_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/saver_windows.sh"

key='HKCU\Software\ardyn\QuillmarScreensaver'
restore() {
  stop_saver
  wine reg delete "$key" /v MonitorMode /f >/dev/null 2>&1
}
trap restore EXIT

# The monitor to walk on: the second one where there are two (every monitor showing a mobile).
if [ "$screen_size" = 1824x768 ]; then
  wine reg add "$key" /v MonitorMode /t REG_DWORD /d 1 /f >/dev/null 2>&1
  where="over the second monitor"
  start_x=1300
else
  where="over the screen"
  start_x=500
fi
start_y=300

# Each case: what, the steps (count and size along x and y, pause in seconds between them;
# "back" goes every second step back again), whether the saver is to end.
while IFS='|' read -r what steps dx dy pause back ends; do
  xdotool mousemove "$start_x" "$start_y"
  start_saver
  wait_for_saver
  # The saver hears of the pointer once its set-up is over; a move of 1 pixel there gives it
  # the place it rests at.
  sleep 1.5
  xdotool mousemove_relative -- 1 0
  sleep 0.3
  for i in $(seq "$steps"); do
    if [ "$back" = back ] && [ $((i % 2)) -eq 0 ]; then
      xdotool mousemove_relative -- $((-dx)) $((-dy))
    else
      xdotool mousemove_relative -- "$dx" "$dy"
    fi
    sleep "$pause"
  done
  if [ "$ends" = yes ]; then
    check "$what $where ends the saver" wait_gone "$saver" 20
  else
    sleep 1
    check "$what $where leaves the saver running" alive "$saver"
  fi
  stop_saver
done <<'EOT'
40 slow steps of 5 pixels|40|5|0|0.05|on|yes
100 slow steps of (8, 3) pixels|100|8|3|0.02|on|yes
slow steps of 3 pixels up and left|20|-3|-3|0.05|on|yes
steps of (8, 8) pixels to and fro|20|8|8|0.05|back|no
one quick jump of 200 pixels|1|200|0|0|on|yes
EOT

echo "$failures failed"
[ "$failures" -eq 0 ]
