#!/usr/bin/env bash
# The saver while the display changes under it (xrandr on Xorg's dummy driver: the second
# monitor switched off, or switched on while the saver runs, the primary monitor's resolution
# changed; or the primary monitor's resolution changed by a Windows program, as the system's
# display settings change it, which moves the pointer), with the mobile on the primary monitor
# only and on every monitor: after each change the saver still runs, its window covers the new
# desktop and the pictures lie on the monitors as they are now.
#   display_change_test.sh STATE_DIR MODULE OUT_DIR CHANGE_DISPLAY_MODE
# STATE_DIR is that of a Wine prefix on the two-monitor display (the fixture wine_two_monitors);
# the display's monitors are put back as they were when the test ends.
set -uo pipefail
state=$1
module=$2
out=$3
change_display_mode=$4

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# shellcheck source=tests/windows/saver_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/saver_windows.sh"

key='HKCU\Software\ardyn\QuillmarScreensaver'
two_monitors() {
  xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 --mode 800x600 \
    --pos 1024x0 >/dev/null 2>&1
}
restore() {
  stop_saver
  two_monitors
  for value in MonitorMode EnvironmentStyle Backcolor IsBlindingActive HasLensflare; do
    wine reg delete "$key" /v "$value" /f >/dev/null 2>&1
  done
}
trap restore EXIT

wine reg add "$key" /v EnvironmentStyle /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v Backcolor /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v IsBlindingActive /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v HasLensflare /t REG_DWORD /d 0 /f >/dev/null 2>&1

# The size of the saver's window, largest first ("WxH"), and whether one covers $1.
saver_size() {
  for window in $(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null); do
    xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}'
  done | sort -t x -k 1 -n -r | head -n 1
}
covers() {
  for _ in $(seq 100); do
    [ "$(saver_size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# The lit share of the area $2 ("WxH+X+Y") of the screen, once it shows more than $3 of lit
# pixels (or after 10 seconds); into $lit, the screenshot into $1.
lit_in() {
  for _ in $(seq 20); do
    import -window root "$1" 2>/dev/null
    convert "$1" -crop "$2" +repage "$1"
    lit=$(lit_share "$1")
    at_least "$lit" "$3" && return 0
    sleep 0.5
  done
  return 1
}

# Each case: monitor mode, the display at the start ("two" or "one"), the change (xrandr's
# arguments, or "mode W H" for change_display_mode.exe), the desktop after it, then the primary monitor's area and the second one's ("-" for none) and
# whether the second shows a mobile.
while IFS='|' read -r mode start change desktop primary_area second_area second_lit; do
  two_monitors
  [ "$start" = one ] && xrandr --output DUMMY1 --off >/dev/null 2>&1
  sleep 1
  # The screen that wait_for_saver looks for is the one at the start of this case.
  screen_size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
  wine reg add "$key" /v MonitorMode /t REG_DWORD /d "$mode" /f >/dev/null 2>&1
  xdotool mousemove 300 300
  start_saver
  wait_for_saver
  sleep 2
  what="mode $mode, $start monitor(s), xrandr $change"
  [ "${change%% *}" = mode ] && what="mode $mode, $start monitor(s), change_display_mode.exe ${change#mode }"
  if [ "${change%% *}" = mode ]; then
    # shellcheck disable=SC2086
    check "$what: the system takes the new mode" wine "$change_display_mode" ${change#mode }
  else
    # shellcheck disable=SC2086
    xrandr $change >/dev/null 2>&1
  fi
  check "$what: the saver covers the new desktop $desktop (got: $(saver_size))" covers "$desktop"
  name="$out/mode$mode-$start-${change//[^a-zA-Z0-9]/_}"
  lit_in "$name-primary.png" "$primary_area" 0.005
  check "$what: the primary monitor shows the mobile (lit $lit)" between "$lit" 0.005 0.5
  if [ "$second_area" != - ]; then
    if [ "$second_lit" = yes ]; then
      lit_in "$name-second.png" "$second_area" 0.005
      check "$what: the second monitor shows a mobile (lit $lit)" between "$lit" 0.005 0.5
    else
      lit_in "$name-second.png" "$second_area" 1
      check "$what: the second monitor stays black (lit $lit)" at_most "$lit" 0
    fi
  fi
  check "$what: the saver still runs" alive "$saver"
  xdotool key a
  check "$what: a key ends the saver" wait_gone "$saver" 20
  stop_saver
done <<'EOT'
0|two|--output DUMMY1 --off|1024x768|1024x768+0+0|-|no
0|one|--output DUMMY1 --mode 800x600 --pos 1024x0|1824x768|1024x768+0+0|800x600+1024+0|no
1|two|--output DUMMY1 --off|1024x768|1024x768+0+0|-|no
1|one|--output DUMMY1 --mode 800x600 --pos 1024x0|1824x768|1024x768+0+0|800x600+1024+0|yes
0|two|--output DUMMY0 --mode 800x600|1824x600|800x600+0+0|800x600+1024+0|no
1|two|--output DUMMY0 --mode 800x600|1824x600|800x600+0+0|800x600+1024+0|yes
0|one|mode 800 600|800x600|800x600+0+0|-|no
0|two|mode 800 600|1600x600|800x600+0+0|800x600+800+0|no
1|two|mode 800 600|1600x600|800x600+0+0|800x600+800+0|yes
1|one|mode 1280 1024|1280x1024|1280x1024+0+0|-|no
EOT

echo "$failures failed"
[ "$failures" -eq 0 ]
