#!/usr/bin/env bash
# The user's own data folder, $XDG_DATA_HOME/quillmar-mobiles/ (~/.local/share/... without
# it): its skyboxes and background images join the installed ones, and one of the name of an
# installed one, whatever its case, is shown in its place. Drawn without a display and compared
# with the installed pictures the user's are copies of.
#   user_data_test.sh PROGRAM WORK_DIR
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
export XDG_CONFIG_HOME="$work/config"
unset DISPLAY XSCREENSAVER_WINDOW XDG_DATA_HOME
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
data=$(tr -d '\r' <"$machine_file" | sed -n 's/^"DataPath"="\(.*\)"$/\1/p')/Environment

own=$work/share/quillmar-mobiles/Environment
mkdir -p "$own/SkyBoxes" "$own/BgImages"
cp -r "$data/SkyBoxes/Night" "$own/SkyBoxes/Mine"
cp -r "$data/SkyBoxes/Night" "$own/SkyBoxes/dusk"
cp "$data/BgImages/Wall_Grey.jpg" "$own/BgImages/My_Wall.jpg"
cp "$data/BgImages/Wall_Grey.jpg" "$own/BgImages/Wall_Blue.jpg"

# Draws NAME.png with the data home $1 ("-" for none) and the options after NAME.
draw() {
  local home=$1 name=$2
  shift 2
  if [ "$home" = - ]; then
    env -u XDG_DATA_HOME HOME="$work/nohome" "$program" --render "$work/$name.png" --size 96x72 \
      --seconds 0.2 --seed 6 "$@" >"$work/$name.out" 2>"$work/$name.err"
  else
    XDG_DATA_HOME=$home "$program" --render "$work/$name.png" --size 96x72 --seconds 0.2 \
      --seed 6 "$@" >"$work/$name.out" 2>"$work/$name.err"
  fi
}
same() { cmp -s "$work/$1.png" "$work/$2.png"; }
quiet() { test ! -s "$work/$1.err"; }
image=(--environment-style bgimage --background-image)

draw - night --sky-box Night
draw - dusk --sky-box Dusk
draw - grey "${image[@]}" Wall_Grey.jpg
draw - blue "${image[@]}" Wall_Blue.jpg
check "the installed Dusk and Night differ (the test tells them apart)" bash -c "! cmp -s '$work/night.png' '$work/dusk.png'"
draw "$work/share" mine --sky-box Mine
check "the user's own skybox shows" same night mine
check "... without a word ($(cat "$work/mine.err"))" quiet mine
draw "$work/share" mine-lower --sky-box mine
check "... named in another case too" same night mine-lower
draw "$work/share" own-dusk --sky-box Dusk
check "the user's skybox of an installed one's name (in another case) is shown in its place" same night own-dusk
draw "$work/share" own-picture "${image[@]}" my_wall
check "the user's own picture shows" same grey own-picture
draw "$work/share" own-blue "${image[@]}" Wall_Blue.jpg
check "the user's picture of an installed one's name is shown in its place" same grey own-blue
draw "$work/share" installed-serenity --sky-box Serenity
draw - serenity --sky-box Serenity
check "the installed ones stay" same serenity installed-serenity
# Without XDG_DATA_HOME the folder is under HOME.
mkdir -p "$work/home/.local" && cp -r "$work/share" "$work/home/.local/share"
HOME="$work/home" "$program" --render "$work/home-mine.png" --size 96x72 --seconds 0.2 --seed 6 \
  --sky-box Mine >"$work/home-mine.out" 2>&1
check "without XDG_DATA_HOME the folder is ~/.local/share/quillmar-mobiles" same night home-mine
# The list of what there is names the user's own, once each.
draw "$work/share" unknown --sky-box Nope
check "the skyboxes told of hold the user's ($(cat "$work/unknown.err"))" \
  grep -qF "the skyboxes are dusk, Mine, Night and Serenity (--sky-box NAME; add your own to $work/share/quillmar-mobiles/Environment/SkyBoxes/)" \
  "$work/unknown.err"

echo "$failures failed"
[ "$failures" -eq 0 ]
