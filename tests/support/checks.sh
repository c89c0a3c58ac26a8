# shellcheck shell=bash
# The checks of the shell tests: `check WHAT COMMAND...` runs the command and reports
# "ok - WHAT" or "FAIL - WHAT"; $failures counts the failed ones. Sourced by the tests.

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    failures=$((failures + 1))
  fi
}

# Waits up to $2 seconds for process $1 to end.
wait_gone() {
  local pid=$1
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Numbers compared as decimals: $1 >= $2, $1 <= $2, $2 <= $1 <= $3.
at_least() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'
}
at_most() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'
}
between() {
  at_least "$1" "$2" && at_most "$1" "$3"
}

# The share of the pixels of image $1 (0 to 1) that are lit (above 4 % grey), and the
# brightest grey in it (0 to 1).
lit_share() {
  convert "$1" -colorspace Gray -threshold 4% -format "%[fx:mean]" info:
}
brightest() {
  convert "$1" -colorspace Gray -format "%[fx:maxima]" info:
}
# The number of pixels in which images $1 and $2 differ by more than 8 %.
changed_pixels() {
  compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# The two monitors of tests/support/two_monitor_display.sh, as parts of a screenshot of the root.
primary=1024x768+0+0
second=800x600+1024+0
# Screenshots of the whole root into $1.png, cut into $1-primary.png and $1-second.png, once
# the primary monitor shows something (more than 0.5 % of its pixels lit), for up to 20 s.
shoot_monitors() {
  for _ in $(seq 40); do
    import -window root "$1.png" 2>/dev/null
    convert "$1.png" -crop "$primary" +repage "$1-primary.png"
    convert "$1.png" -crop "$second" +repage "$1-second.png"
    at_least "$(lit_share "$1-primary.png")" 0.005 && return 0
    sleep 0.5
  done
  return 1
}
