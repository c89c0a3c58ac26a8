#!/bin/sh
# The Linux program's --design and --print-design: a printed design draws the same picture as
# its file, a shipped one and a generated one (of the largest kind, from GENERATE_DESIGN); a
# file that cannot be read is named with its line and the default model is drawn;
# --print-design without a design ends with status 2.
#   design_options_test.sh PROGRAM DESIGNS_DIR WORK_DIR GENERATE_DESIGN
set -eu
program=$1
designs=$2
work=$3
generate=$4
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

# A generated design of fourteen shapes: its file as the generator writes it, then as the
# program prints it back.
seed=1
until "$generate" "$seed" >"$work/generated.mobile" &&
  [ "$(grep -c '^\[shape\.' "$work/generated.mobile")" = 14 ]; do
  seed=$((seed + 1))
  [ "$seed" -le 1000 ] || fail "no design of fourteen shapes among seeds 1 to 1000"
done
"$program" --design "$work/generated.mobile" --print-design >"$work/generated-printed.mobile"
render "$work/generated.png" --design "$work/generated.mobile"
render "$work/generated-printed.png" --design "$work/generated-printed.mobile"
cmp -s "$work/generated.png" "$work/generated-printed.png" ||
  fail "the printed design of seed $seed draws another picture"
cmp -s "$work/generated.png" "$work/model.png" && fail "the generated design draws the default model"

printf '[arm.a]\nleft = "x"\nright = "y"\n[shape.x]\nshape = "cube"\n[shape.y]\nshape = "ball"\n' \
  >"$work/bad.mobile"
render "$work/bad.png" --design "$work/bad.mobile" 2>"$work/bad.err" ||
  fail "a bad design file ended the program"
grep -q "bad.mobile:5: first error: unknown shape \"cube\"" "$work/bad.err" ||
  fail "the message does not name the file and the line: $(cat "$work/bad.err")"
cmp -s "$work/bad.png" "$work/model.png" || fail "a bad design file does not draw the default model"
# A folder, and a file that is not there with the system's reason.
while IFS='|' read -r file message; do
  status=0
  "$program" --design "$file" --print-design >/dev/null 2>"$work/told.err" || status=$?
  [ "$status" = 1 ] || fail "--design $file --print-design ended with $status"
  grep -qF "$message" "$work/told.err" || fail "--design $file: $(cat "$work/told.err")"
done <<CASES
$work|$work: this is a folder, not a design file
$work/none.mobile|$work/none.mobile: the file cannot be read (No such file or directory)
CASES

status=0
"$program" --print-design >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--print-design without a design ended with $status"
# The generated mobile: a seed gives one design, the same on every run, and seed 0 the day's.
"$program" --defaults --model Generated --mobile-seed 7 --print-design >"$work/seed7.mobile"
"$program" --defaults --model Generated --mobile-seed 7 --print-design >"$work/seed7b.mobile"
"$program" --defaults --model Generated --mobile-seed 8 --print-design >"$work/seed8.mobile"
cmp -s "$work/seed7.mobile" "$work/seed7b.mobile" || fail "seed 7 gave two designs"
cmp -s "$work/seed7.mobile" "$work/seed8.mobile" && fail "seeds 7 and 8 gave the same design"
grep -q '^name = "Generated 7"$' "$work/seed7.mobile" || fail "the generated design is not named by its seed"
today=$(date +%Y%m%d)
"$program" --defaults --model Generated --print-design >"$work/today.mobile"
grep -q "^name = \"Generated $today\"\$" "$work/today.mobile" ||
  fail "seed 0 is not the day's: $(grep '^name' "$work/today.mobile")"
render "$work/seed7.png" --model Generated --mobile-seed 7
render "$work/seed7-file.png" --design "$work/seed7.mobile"
cmp -s "$work/seed7.png" "$work/seed7-file.png" || fail "the printed generated design draws another picture"

# Designs by name: the data folder's, the user's, the user's before the data folder's of the same
# name, and one that is not there or cannot be read shows the default model and says why.
user="$work/data/quillmar-mobiles/designs"
mkdir -p "$user"
"$program" --defaults --model harbour --print-design >"$work/harbour.mobile"
grep -q '^name = "Harbour"$' "$work/harbour.mobile" || fail "--model harbour is not the shipped Harbour"
# The order of the options does not matter: the model is built with the design and the seed
# that the other options give, before or after it.
for options in "--model Design --mobile-design Harbour" "--mobile-design Harbour --mobile-model Design"; do
  # shellcheck disable=SC2086
  "$program" --defaults $options --print-design | cmp -s - "$work/harbour.mobile" ||
    fail "$options does not show Harbour"
done
"$program" --defaults --mobile-seed 7 --model Generated --print-design | cmp -s - "$work/seed7.mobile" ||
  fail "the seed before the model is not the seed of the generated mobile"
cp "$work/seed7.mobile" "$user/Mine.mobile"
"$program" --defaults --model Mine --print-design | cmp -s - "$work/seed7.mobile" ||
  fail "the user's design Mine is not shown"
cp "$work/seed8.mobile" "$user/Harbour.mobile"
"$program" --defaults --model Harbour --print-design | cmp -s - "$work/seed8.mobile" ||
  fail "the user's Harbour does not hide the shipped one"
render "$work/gone.png" --model Nope 2>"$work/gone.err" || fail "a design that is not there ended the program"
# It names the folders looked in and the designs there are.
grep -qF "There is no design \"Nope\" in the designs folders ($designs/ and $user/); the designs are Harbour, Mine, Orchard and Rings" "$work/gone.err" ||
  fail "no word of the missing design, the folders and the designs: $(cat "$work/gone.err")"
cmp -s "$work/gone.png" "$work/model.png" || fail "a missing design does not draw the default model"
cp "$work/bad.mobile" "$user/Bad.mobile"
render "$work/bad-named.png" --model Bad 2>"$work/bad-named.err" || fail "a bad design by name ended the program"
grep -q "Bad.mobile:5: first error: unknown shape \"cube\"" "$work/bad-named.err" ||
  fail "the message of the bad design does not name the file and the line: $(cat "$work/bad-named.err")"
cmp -s "$work/bad-named.png" "$work/model.png" || fail "a bad design by name does not draw the default model"
echo "design options: all cases passed"
