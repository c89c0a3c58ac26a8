#!/usr/bin/env bash
# The module's saver on a display of two monitors (1024x768 primary at 0,0, 800x600 at 1024,0),
# driven from outside with xdotool and looked at in screenshots: with MonitorMode 0 the mobile
# on the primary monitor and the other one plain black, with MonitorMode 1 a moving mobile on
# each; a key or a pointer move over either monitor ends it.
#   monitors_test.sh STATE_DIR MODULE OUT_DIR
# STATE_DIR is that of a Wine prefix on the two-monitor display (the fixture wine_two_monitors).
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


trap stop_saver EXIT

key='HKCU\Software\ardyn\QuillmarScreensaver'
settings() {
  wine reg add "$key" /v MonitorMode /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# A plain black background and no glare or lens flare (the view turns into the light now and
# then): whatever is lit and coloured is the mobile.
wine reg add "$key" /v EnvironmentStyle /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v Backcolor /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v IsBlindingActive /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add "$key" /v HasLensflare /t REG_DWORD /d 0 /f >/dev/null 2>&1

check "the display has two monitors (root $screen_size)" test "$screen_size" = 1824x768

# --- MonitorMode 0: the mobile on the primary monitor, the other one black -----------------
settings 0
xdotool mousemove 500 400
start_saver
check "mode 0: the saver covers both monitors" wait_for_saver
shoot_monitors "$out/mode0"
lit=$(lit_share "$out/mode0-primary.png")
check "mode 0: the primary monitor shows the mobile (lit $lit)" \
  between "$lit" 0.005 0.5
check "mode 0: the second monitor stays black (lit $(lit_share "$out/mode0-second.png"))" \
  at_most "$(lit_share "$out/mode0-second.png")" 0
xdotool key a
check "mode 0: a key ends the saver" wait_gone "$saver" 20
stop_saver

# --- MonitorMode 1: a moving mobile on each monitor -----------------------------------------
# The pointer starts on the primary monitor, by its right edge (a saver started with it over
# the second one hears of it first at the primary's edge under Wine, whatever the saver does).
settings 1
xdotool mousemove 1020 300
start_saver
check "mode 1: the saver covers both monitors" wait_for_saver
shoot_monitors "$out/mode1-a"
sleep 1
shoot_monitors "$out/mode1-b"
for monitor in primary second; do
  lit=$(lit_share "$out/mode1-b-$monitor.png")
  light=$(brightest "$out/mode1-b-$monitor.png")
  changed=$(changed_pixels "$out/mode1-a-$monitor.png" "$out/mode1-b-$monitor.png")
  # The default mobile is white and grey, its lit side near white, and takes a small part of
  # the picture: neither an empty frame nor one filled with a colour.
  check "mode 1: the $monitor monitor shows the mobile (lit $lit)" \
    between "$lit" 0.005 0.5
  check "mode 1: the $monitor monitor shows the mobile's lit side (brightest $light)" \
    at_least "$light" 0.9
  check "mode 1: the mobile moves on the $monitor monitor ($changed pixels changed)" \
    at_least "$changed" 200
done
# Crossing over to the second monitor and moving over it, never more than 10 pixels from where
# the pointer rested.
for place in "1028 300" "1030 305" "1026 300"; do
  # shellcheck disable=SC2086
  xdotool mousemove $place
  sleep 0.3
done
check "mode 1: pointer moves of up to 10 pixels onto and over the second monitor leave it running" \
  alive "$saver"
xdotool key a
check "mode 1: a key ends the saver with the pointer over the second monitor" wait_gone "$saver" 20
stop_saver

xdotool mousemove 1020 300
start_saver
wait_for_saver
xdotool mousemove 1028 300
sleep 0.3
check "mode 1: the saver runs after a move of 8 pixels onto the second monitor" alive "$saver"
xdotool mousemove 1048 300
check "mode 1: a pointer move of 20 pixels over the second monitor ends the saver" \
  wait_gone "$saver" 20
stop_saver

for value in MonitorMode EnvironmentStyle Backcolor IsBlindingActive HasLensflare; do
  wine reg delete "$key" /v "$value" /f >/dev/null 2>&1
done
echo "$failures failed"
[ "$failures" -eq 0 ]
