#!/usr/bin/env bash
# The XScreenSaver page in the real xscreensaver-settings on a 1366 x 768 screen: its settings
# window fits with room to spare (at most 1000 x 650 pixels) and shows every part of itself
# on the screen; the screenshot lands in OUT_DIR/settings-page.png (docs/saver-settings.png is
# such a one). The page is put in the place of the system's pages in a mount namespace of
# the test's own, so nothing of the system changes; that needs root (exit 77 without).
#   saver_page_size_test.sh PROGRAM PAGE.xml OUT_DIR
set -uo pipefail
program=$1
page=$2
out=$3
pages=/usr/share/xscreensaver/config
if [ "$(id -u)" != 0 ] || ! command -v xscreensaver-settings >/dev/null || [ ! -d "$pages" ]; then
  echo "SKIPPED: needs root (for a mount namespace) and xscreensaver-settings"
  exit 77
fi
if [ -z "${QM_IN_NAMESPACE:-}" ]; then
  QM_IN_NAMESPACE=1 exec unshare -m --propagation private "$0" "$@"
fi
rm -rf "$out" && mkdir -p "$out/pages" "$out/home"
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
cp "$page" "$out/pages/quillmar-mobiles.xml"
mount --bind "$out/pages" "$pages" || { echo "FAILED: cannot bind $out/pages" >&2; exit 1; }
cat >"$out/home/.xscreensaver" <<EOC
mode: one
selected: 0
lock: False
splash: False
programs: GL: "Quillmar Mobiles" $program --root --defaults \\n
EOC

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
DISPLAY=":$(head -1 "$out/display")"
export DISPLAY
HOME="$out/home" xscreensaver-settings >"$out/settings.log" 2>&1 &
pids+=($!)

# The windows shown, as "ID WIDTHxHEIGHT NAME".
windows() {
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    echo "$w $(xwininfo -id "$w" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}') $(xdotool getwindowname "$w")"
  done
}
main=
for _ in $(seq 100); do
  main=$(windows | awk '$2 == "1366x746" {print $1}' | head -1)
  [ -n "$main" ] && break
  sleep 0.1
done
check "xscreensaver-settings shows its window" test -n "$main"
# Without a daemon it asks whether to start one: no.
for _ in $(seq 30); do
  warning=$(windows | awk '$3 == "Warning" {print $1}' | head -1)
  [ -n "$warning" ] && break
  sleep 0.1
done
if [ -n "$warning" ]; then xdotool windowfocus --sync "$warning" key Escape; fi
# "Settings..." of the selected saver, below its description on the right.
xdotool mousemove 1041 630 click 1
dialog=
for _ in $(seq 100); do
  dialog=$(windows | awk '$1 != "'"$main"'" && $3 == "XScreenSaver:" {print $1 " " $2}' | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
check "the settings window of the page opens" test -n "$dialog"
size=${dialog#* }
width=${size%x*}
height=${size#*x}
check "the settings window is at most 1000 pixels wide ($width)" test "${width:-9999}" -le 1000
check "the settings window is at most 650 pixels high ($height)" test "${height:-9999}" -le 650
# Put where a window manager would put it, it shows whole: the buttons at its foot too.
xdotool windowmove --sync "${dialog% *}" 0 0 2>/dev/null
sleep 1
import -window "${dialog% *}" "$out/settings-page.png" 2>/dev/null
check "the screenshot shows the whole window" \
  test "$(identify -format %wx%h "$out/settings-page.png" 2>/dev/null)" = "$size"
grep -E "quillmar|\.xml" "$out/settings.log" | grep -iE "error|warn" >"$out/page-errors.log"
check "xscreensaver-settings reads the page without a complaint ($(head -2 "$out/page-errors.log"))" \
  test ! -s "$out/page-errors.log"

echo "$failures failed"
[ "$failures" -eq 0 ]
