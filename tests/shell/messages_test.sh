#!/usr/bin/env bash
# What the Linux program tells the user of a background it cannot show and of values it does
# not take, without a display: skybox and picture names found without regard to case; one that
# is not installed, or whose picture does not decode, told once on stderr with what is
# installed; a colour without "#" refused with the form it takes; no message naming a class of
# the program's own ("EMeshFileError : ").
#   messages_test.sh PROGRAM WORK_DIR
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
unset DISPLAY XSCREENSAVER_WINDOW
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# A copy of the program beside machine-wide settings naming a copy of the data folder (links
# to the build's files), so that single files of it can be spoilt.
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
value_of() { tr -d '\r' <"$machine_file" | sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p"; }
mkdir -p "$work/bin"
cp "$program" "$work/bin/quillmar-mobiles"
cp -rs "$(value_of DataPath)" "$work/data"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\ardyn\\QuillmarScreensaver]\n"DataPath"="%s"\n"ODEPath"="%s"\n' \
  "$work/data" "$(value_of ODEPath)" >"$work/bin/quillmar-mobiles.reg"
copy=$work/bin/quillmar-mobiles
spoil() { rm -f "$work/data/$1" && echo "no picture" >"$work/data/$1"; }
spoil Environment/SkyBoxes/Night/top.jpg
spoil Environment/BgImages/Paper_Warm.jpg
printf 'v 0 0 0\nf 1 2 3\n' >"$work/wing.obj" && rm "$work/data/Mobiles/Calvane/Models/Wing.obj" &&
  mv "$work/wing.obj" "$work/data/Mobiles/Calvane/Models/Wing.obj"

# Draws NAME.png with the options after NAME; stdout and stderr go to NAME.out and NAME.err.
draw() {
  "$copy" --render "$work/$1.png" --size 96x72 --seconds 0.2 --seed 4 "${@:2}" \
    >"$work/$1.out" 2>"$work/$1.err"
}
quiet() { test ! -s "$work/$1.err"; }
same() { cmp -s "$work/$1.png" "$work/$2.png"; }

draw dusk-as-installed --sky-box Dusk
draw dusk-lower --sky-box dusk
draw dusk-upper --sky-box DUSK
check "a skybox named in another case is the installed one" same dusk-as-installed dusk-lower
check "... in capitals too" same dusk-as-installed dusk-upper
check "... without a word" quiet dusk-lower
draw blue-as-installed --environment-style bgimage --background-image Wall_Blue.jpg
draw blue-short --environment-style bgimage --background-image wall_blue
check "a picture named in another case and without .jpg is the installed one" \
  same blue-as-installed blue-short
check "... without a word" quiet blue-short
draw grey --environment-style bgimage --background-image Wall_Grey.jpg
check "another picture shows otherwise (the test tells pictures apart)" \
  bash -c "! cmp -s '$work/grey.png' '$work/blue-as-installed.png'"

# One line each, naming what was asked and what there is; the picture is still drawn.
while IFS='|' read -r name args message; do
  # shellcheck disable=SC2086 # the words are options
  draw "$name" $args
  status=$?
  check "$name: status 0 ($status)" test $status = 0
  check "$name: one line on stderr ($(cat "$work/$name.err"))" test "$(wc -l <"$work/$name.err")" = 1
  check "$name: \"$message\"" grep -qF -- "$message" "$work/$name.err"
done <<CASES
no-skybox|--sky-box Nope|the skybox "Nope" is not installed, so the background stays black; the skyboxes are Dusk, Night and Serenity (--sky-box NAME; add your own to $work/share/quillmar-mobiles/Environment/SkyBoxes/).
no-picture|--environment-style bgimage --background-image nope.jpg|the background image "nope.jpg" is not installed; the background images are Gradient_Sand.jpg, Paper_Warm.jpg, Wall_Blue.jpg and Wall_Grey.jpg (--background-image NAME; add your own to $work/share/quillmar-mobiles/Environment/BgImages/).
bad-face|--sky-box night|the skybox "Night" has a face that is no picture it can read ("$work/data/Environment/SkyBoxes/Night/top.jpg"); that side stays black.
bad-picture|--environment-style bgimage --background-image paper_warm.jpg|the background image "Paper_Warm.jpg" is no picture it can read ("$work/data/Environment/BgImages/Paper_Warm.jpg"), so it is not shown.
CASES
# Skyboxes of the user's that lack pictures: a face without a file is named with the names it
# was looked for by, apart from a picture that is there and does not decode. (In a data folder
# of their own, so that the list of installed skyboxes above stays as it is.)
own=$work/own/quillmar-mobiles/Environment/SkyBoxes
mkdir -p "$own/One" "$own/Two"
for face in left right bottom front back; do
  ln -s "$work/data/Environment/SkyBoxes/Dusk/$face.jpg" "$own/One/$face.jpg"
done
for face in right bottom front; do
  ln -s "$work/data/Environment/SkyBoxes/Dusk/$face.jpg" "$own/Two/$face.jpg"
done
echo "no picture" >"$own/Two/left.jpg"
# NAME LINE...: stderr of the draw NAME is these lines, as the program starts each.
told() {
  printf 'quillmar-mobiles: %s\n' "${@:2}" >"$work/$1.expected"
  check "$1: $(cat "$work/$1.err")" cmp -s "$work/$1.expected" "$work/$1.err"
}
XDG_DATA_HOME=$work/own draw one-face --sky-box one
told one-face "the skybox \"One\" is missing the picture of its top face: there is no top.jpg, top.bmp or top.png in \"$own/One/\"; that side stays black."
XDG_DATA_HOME=$work/own draw two-faces --sky-box Two
told two-faces "the skybox \"Two\" is missing the pictures of its top and back faces: there is no top.jpg, top.bmp, top.png, back.jpg, back.bmp or back.png in \"$own/Two/\"; those sides stay black." \
  "the skybox \"Two\" has a face that is no picture it can read (\"$own/Two/left.jpg\"); that side stays black."

# What the background does not show is not told.
draw unshown --environment-style monochrome --sky-box Nope --background-image nope.jpg
check "a skybox and a picture that are not shown are not told" quiet unshown

# A mesh that cannot be read is told in words of its own, without the error's class.
draw bad-mesh --model Calvane
check "a broken mesh is told ($(head -c 200 "$work/bad-mesh.err"))" test -s "$work/bad-mesh.err"
check "... without a class name of the program's" \
  bash -c "! grep -qE '(^|: )E[A-Za-z]+ : ' '$work/bad-mesh.err'"

# Colours take the form they are shown in; a number alone is refused with that form.
for colour in 336699 0x336699 0; do
  "$copy" --backcolor "$colour" --save >"$work/colour.log" 2>&1
  status=$?
  check "--backcolor $colour: status 2 ($status)" test $status = 2
  check "--backcolor $colour: the form it takes ($(head -1 "$work/colour.log"))" grep -qF -- \
    "--backcolor takes a colour as #RRGGBB, red, green and blue in two hexadecimal digits each (as #336699), not \"$colour\"" \
    "$work/colour.log"
done
check "a refused colour saved nothing" test ! -e "$XDG_CONFIG_HOME/quillmar-mobiles/settings.reg"

# The user's settings file, as the program tells of it.
export XDG_CONFIG_HOME="$work/settings"
settings=$XDG_CONFIG_HOME/quillmar-mobiles/settings.reg
mkdir -p "$(dirname "$settings")"
# A file that is no settings file is told as such, with its first line, and kept.
printf 'milk\neggs\n' >"$settings"
draw not-settings
told not-settings "The file \"$settings\" is not a settings file: its first line is \"milk\", where \"Windows Registry Editor Version 5.00\" belongs; it was kept as \"$settings.bad\" and the settings start from their defaults."
check "... and kept as it was" test "$(cat "$settings.bad")" = "$(printf 'milk\neggs')"
# A value of another kind than its setting's is told once, not used, and its line kept in the
# copy of the file that the next save leaves beside it.
rm -f "$settings.bad"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\ardyn\\QuillmarScreensaver]\n"MobileModel"="Pellar"\n"HasShadows"=dword:00000001\n' >"$settings"
draw wrong-kind
told wrong-kind "The stored value \"MobileModel\" is not used: it is the text \"Pellar\", where a whole number belongs."
"$copy" --save >"$work/save-wrong-kind.out" 2>"$work/save-wrong-kind.err"
check "a save after it: status 0" test $? = 0
told save-wrong-kind "The stored value \"MobileModel\" is not used: it is the text \"Pellar\", where a whole number belongs." \
  "The settings file \"$settings\" had values that are not used; it was kept as \"$settings.bad\" before the settings were saved."
check "... the copy keeps the line" grep -qxF '"MobileModel"="Pellar"' "$settings.bad"
check "... the other values are kept" grep -qxF '"HasShadows"=dword:00000001' "$settings"
# The first save stores no smooth edges, whose default the machine chooses; given, they are
# stored, the machine's default too.
rm -f "$settings" "$settings".bad*
"$copy" --save >/dev/null 2>&1
check "a first save stores the settings" grep -qF '"MobileModel"=dword:00000003' "$settings"
check "... but not the machine's smooth edges" bash -c "! grep -qF SmoothEdges '$settings'"
for choice in yes no; do
  "$copy" --smooth-edges $choice --save >/dev/null 2>&1
  check "--smooth-edges $choice --save stores them" \
    grep -qxF "\"SmoothEdges\"=dword:0000000$([ $choice = yes ] && echo 1 || echo 0)" "$settings"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
