#!/usr/bin/env bash
# The full-screen saver while the display is switched off and on again (the system's
# power-setting broadcast of the display's state, played by saver_power_probe.exe) and while
# its window is minimised or hidden: no frame is drawn meanwhile (the frames the module notes
# in QUILLMAR_FRAME_LOG stop), and drawing resumes when the display is back or the window
# shown again, the picture on the screen once more. A dimmed display still shows the saver.
# The preview in a host's window (preview_host.exe) likewise, while the display is off or the
# host's window minimised.
#   display_power_test.sh STATE_DIR MODULE PROBE PREVIEW_HOST OUT_DIR
set -uo pipefail
state=$1
module=$2
probe=$3
preview_host=$4
out=$5

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
# shellcheck source=tests/windows/saver_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/saver_windows.sh"
host_pid=
end() {
  stop_saver
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  wait 2>/dev/null
}
trap end EXIT

log="$out/frames.log"
frames() {
  if [ -f "$log" ]; then wc -l <"$log"; else echo 0; fi
}
# Whether more frames than $1 are noted within 10 seconds.
frames_after() {
  for _ in $(seq 100); do
    [ "$(frames)" -gt "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
# Whether no frame is noted over 3 seconds, a moment after the change (a frame that was being
# drawn as the message came may still be noted).
no_frames() {
  sleep 0.5
  local before
  before=$(frames)
  sleep 3
  [ "$(frames)" -eq "$before" ]
}

xdotool mousemove 500 300
QUILLMAR_FRAME_LOG=$(winepath -w "$log") wine "$module" /s >>"$out/module.log" 2>&1 &
saver=$!
check "the saver covers the screen" wait_for_saver
check "the saver draws frames" frames_after 10
check "the saver shows a picture" wait_for_picture "$out/start.png"

# Each case: what, the probe's command that hides the picture (or "-": the picture stays),
# the one that shows it again.
while IFS='|' read -r what hide show; do
  # shellcheck disable=SC2086 # the probe's two arguments
  check "$what: the probe's message is taken" wine "$probe" $hide
  if [ "$show" = - ]; then
    count=$(frames)
    check "$what: frames go on" frames_after $((count + 10))
    continue
  fi
  check "$what: no frame is drawn" no_frames
  check "$what: the saver still runs" alive "$saver"
  count=$(frames)
  # shellcheck disable=SC2086
  check "$what: the probe's return message is taken" wine "$probe" $show
  check "$what, then back: frames are drawn again" frames_after $((count + 10))
  check "$what, then back: the screen shows a picture" \
    wait_for_picture "$out/back-${hide// /-}.png"
done <<'EOT'
the display switched off|display off|display on
the display dimmed|display dimmed|-
the saver's window minimised|window minimize|window restore
the saver's window hidden|window hide|window show
EOT

xdotool key a
check "a key ends the saver" wait_gone "$saver" 20

# The preview in a host's window.
log="$out/preview-frames.log"
stop_file="$out/stop-host"
wine "$preview_host" 320 240 "$(winepath -w "$stop_file")" 120 >"$out/host.log" 2>&1 &
host_pid=$!
host=
for _ in $(seq 300); do
  # Wine's standard output ends lines with CR LF.
  host=$(awk '/^host / {print $2}' "$out/host.log" 2>/dev/null | tr -d '\r')
  [ -n "$host" ] && break
  sleep 0.1
done
check "the preview's host is up" test -n "$host"
QUILLMAR_FRAME_LOG=$(winepath -w "$log") wine "$module" /p "$host" >>"$out/module.log" 2>&1 &
preview=$!
check "the preview draws frames" frames_after 10
while IFS='|' read -r what hide show; do
  # shellcheck disable=SC2086
  check "preview, $what: the probe's message is taken" wine "$probe" $hide
  check "preview, $what: no frame is drawn" no_frames
  count=$(frames)
  # shellcheck disable=SC2086
  check "preview, $what: the probe's return message is taken" wine "$probe" $show
  check "preview, $what, then back: frames are drawn again" frames_after $((count + 10))
done <<'EOT'
the display switched off|display off|display on
the host's window minimised|window minimize QuillmarTestHost|window restore QuillmarTestHost
EOT
touch "$stop_file"
check "the preview ends with its host" wait_gone "$preview" 20

echo "$failures failed"
[ "$failures" -eq 0 ]
