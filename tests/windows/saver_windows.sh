# shellcheck shell=bash
# How the Windows tests find the module's full-screen saver on the test's X display and tell
# whether it shows a picture. Sourced after the Wine fixture's environment.

screen_size=$(xdpyinfo | awk '/dimensions:/ {print $2}')

# The number of shown windows of the module that cover the whole screen.
saver_windows() {
  local count=0
  for window in $(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null); do
    if [ "$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}')" = \
      "$screen_size" ]; then
      count=$((count + 1))
    fi
  done
  echo "$count"
}

# Waits until a window of the module covers the whole screen.
wait_for_saver() {
  for _ in $(seq 600); do
    [ "$(saver_windows)" -ge 1 ] && return 0
    sleep 0.1
  done
  return 1
}

# Standard deviation and mean of an image (0 to 1).
image_stats() {
  convert "$1" -colorspace Gray -format "%[fx:standard_deviation] %[fx:mean]" info:
}

# Whether the figures in $deviation and $mean are those of a picture: more than a flat colour
# (standard deviation above $1, default 0.05) and neither black nor white.
shows_picture() {
  awk -v d="$deviation" -v m="$mean" -v least="${1:-0.05}" \
    'BEGIN { exit !(d > least && m > 0.1 && m < 0.95) }'
}

# Takes screenshots into file $1 (cropped to geometry $2 if given) until one shows a picture
# (shows_picture with $3), for up to 20 seconds: the first frames take a while on a loaded
# machine. Leaves the last one's figures in $deviation and $mean.
wait_for_picture() {
  local file=$1 geometry=${2:-} least=${3:-0.05}
  for _ in $(seq 40); do
    import -window root "$file"
    [ -z "$geometry" ] || convert "$file" -crop "$geometry" +repage "$file"
    read -r deviation mean < <(image_stats "$file")
    shows_picture "$least" && return 0
    sleep 0.5
  done
  return 1
}

alive() {
  kill -0 "$1" 2>/dev/null
}

# Starts the module's saver ($module) in the background, its output into $out/module.log; its
# process is $saver.
# shellcheck disable=SC2154
start_saver() {
  wine "$module" /s >>"$out/module.log" 2>&1 &
  saver=$!
}

# Ends the saver if it still runs.
stop_saver() {
  if alive "$saver"; then
    kill "$saver" 2>/dev/null
    wait_gone "$saver" 10 || kill -9 "$saver" 2>/dev/null
  fi
  wait "$saver" 2>/dev/null
  return 0
}
