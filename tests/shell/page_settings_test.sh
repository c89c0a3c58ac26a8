#!/usr/bin/env bash
# Under XScreenSaver the page is the truth: the command its page builds shows what the page
# shows, whatever the user saved with --save; run by itself, the program shows what was saved.
# The saver's command is drawn into a file instead of the host's window (--root becomes
# --render), so that two runs of one seed compare byte for byte.
#   page_settings_test.sh PROGRAM PAGE.xml WORK_DIR
set -uo pipefail
program=$1
page=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
unset DISPLAY XSCREENSAVER_WINDOW
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# The arguments of the page's <command> elements: what it passes with every control at its
# default.
read -r -a command < <(python3 - "$page" <<'PY'
import sys
import xml.etree.ElementTree as tree
print(" ".join(c.get("arg") for c in tree.parse(sys.argv[1]).getroot().iter("command")))
PY
)
check "the page's command starts the saver on the host's window (${command[*]})" \
  test "${command[0]}" = --root
page_args=("${command[@]:1}")

saved=(--model Pellar --view-distance 2.5 --sky-box Night --has-shadows yes --smooth-edges no
  --light-intensity 30 --wind-strength 9)
# Draws NAME.png with the settings of the folder $config and the options after NAME.
draw() {
  local name=$1 config=$2
  shift 2
  XDG_CONFIG_HOME="$work/$config" "$program" --render "$work/$name.png" --size 160x120 \
    --seconds 0.5 --seed 11 "$@" >"$work/$name.log" 2>&1 || check "$name draws ($(cat "$work/$name.log"))" false
}
same() { cmp -s "$work/$1.png" "$work/$2.png"; }

XDG_CONFIG_HOME="$work/saved" "$program" "${saved[@]}" --save >"$work/save.log" 2>&1
check "the other settings are saved" test -s "$work/saved/quillmar-mobiles/settings.reg"

draw fresh fresh
draw page-defaults saved "${page_args[@]}"
check "the page at its defaults shows the defaults over a saved file" same fresh page-defaults
draw fresh-calvane fresh --mobile-model Calvane
draw page-calvane saved "${page_args[@]}" --mobile-model Calvane
check "a control the page sets shows that over a saved file" same fresh-calvane page-calvane
check "the control changes the picture (the test tells them apart)" \
  bash -c "! cmp -s '$work/fresh.png' '$work/fresh-calvane.png'"

# By itself the program shows what was saved.
draw alone saved
draw fresh-saved fresh "${saved[@]}"
check "run by itself it shows the saved settings" same alone fresh-saved
check "the saved settings are not the defaults" bash -c "! cmp -s '$work/alone.png' '$work/fresh.png'"
check "the page's runs left the settings file as it was" \
  grep -q '^"MobileModel"=dword:00000001' "$work/saved/quillmar-mobiles/settings.reg"

echo "$failures failed"
[ "$failures" -eq 0 ]
