#!/bin/sh
# The Linux program's --design and --print-design: a printed design draws the same picture as
# its file; a file that cannot be read is named with its line and the default model is drawn;
# --print-design without a design ends with status 2.
set -eu
program=$1
designs=$2
work=$3
rm -rf "$work"
mkdir -p "$work/config" "$work/data"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
render() {
  out=$1
  shift
  "$program" --defaults --render "$out" --size 320x240 --seconds 3 --seed 7 "$@"
}

"$program" --design "$designs/Orchard.mobile" --print-design >"$work/printed.mobile"
grep -q '^name = "Orchard"$' "$work/printed.mobile" || fail "the printed design has no name"
render "$work/file.png" --design "$designs/Orchard.mobile"
render "$work/printed.png" --design "$work/printed.mobile"
cmp -s "$work/file.png" "$work/printed.png" || fail "the printed design draws another picture"
render "$work/model.png"
cmp -s "$work/file.png" "$work/model.png" && fail "the design draws the default model"

printf '[arm.a]\nleft = "x"\nright = "y"\n[shape.x]\nshape = "cube"\n[shape.y]\nshape = "ball"\n' \
  >"$work/bad.mobile"
render "$work/bad.png" --design "$work/bad.mobile" 2>"$work/bad.err" ||
  fail "a bad design file ended the program"
grep -q "bad.mobile:5: unknown shape \"cube\"" "$work/bad.err" ||
  fail "the message does not name the file and the line: $(cat "$work/bad.err")"
cmp -s "$work/bad.png" "$work/model.png" || fail "a bad design file does not draw the default model"

status=0
"$program" --print-design >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--print-design without a design ended with $status"
echo "design options: all cases passed"
