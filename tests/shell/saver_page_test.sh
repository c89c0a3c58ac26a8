#!/usr/bin/env bash
# The XScreenSaver page as the build makes it, read back: well-formed, starting the program with
# --root, every argument of every control one the program accepts (each slider at its ends and
# its default), the choices of background images and skyboxes present in the data folder,
# labels in words rather than registry names, a control for every setting the program shows,
# and none for the settings of the Windows options window alone.
#   saver_page_test.sh PROGRAM PAGE.xml
set -uo pipefail
program=$1
page=$2
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
xpath() { xmllint --xpath "$1" "$page" 2>/dev/null; }

xmllint --noout "$page" || { echo "FAILED: $page is not well-formed XML" >&2; exit 1; }
[ "$(xpath 'string(/screensaver/command/@arg)')" = "--root" ] ||
  fail "the page does not start the program with --root"

# Every argument the page can pass, in one command line: the program checks each option as it
# reads it (a later one does not hide an earlier one), ends with status 2 and a message naming
# the first it refuses, and with 0 at the --help after them.
arguments=()
checked=0
accepts() {
  # shellcheck disable=SC2206 # the words of an argument are separate options and values
  arguments+=($1)
  checked=$((checked + 1))
}

# The page's arguments, one per line, as XScreenSaver passes them: sliders and spin buttons at
# each end and at their default, check boxes and choices as they are, text fields with a value
# of the kind their label asks for.
while IFS= read -r arg; do
  accepts "$arg"
done < <(python3 - "$page" <<'PY'
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
for number in root.iter("number"):
    for end in ("low", "high", "default"):
        print(number.get("arg").replace("%", number.get(end, "(no " + end + ")")))
for element in root.iter():
    for name in ("arg-set", "arg-unset"):
        if element.get(name):
            print(element.get(name))
for field in root.iter("string"):
    sample = "#336699" if "#RRGGBB" in field.get("_label", "") else "(what it takes is not said)"
    print(field.get("arg").replace("%", sample))
PY
)
[ $checked -gt 40 ] || fail "only $checked arguments were found on the page"
output=$(env -u DISPLAY -u XSCREENSAVER_WINDOW "$program" "${arguments[@]}" --help 2>&1 >/dev/null)
status=$?
[ $status = 0 ] || fail "the program refuses an argument of the page (status $status): $output"

# The frame rate and its display, as every GL hack offers them.
[ "$(xpath 'string(//number[@id="delay"]/@arg)')" = "--delay %" ] || fail "no frame rate slider"
[ "$(xpath 'string(//number[@id="delay"]/@convert)')" = "invert" ] ||
  fail "the frame rate slider is not inverted (a longer pause is a lower rate)"
[ "$(xpath 'string(//boolean[@id="showfps"]/@arg-set)')" = "--fps" ] ||
  fail "no \"Show frame rate\" check box"

# The choices of pictures and skyboxes name what the data folder holds.
machine_file="$(dirname "$program")/quillmar-mobiles.reg"
data=$(tr -d '\r' <"$machine_file" | sed -n 's/^"DataPath"="\(.*\)"$/\1/p')
while IFS= read -r image; do
  [ -f "$data/Environment/BgImages/$image" ] || fail "the page offers the missing picture $image"
done < <(xpath '//select[@id="background-image"]/option/@id' | sed -E 's/^ *id="(.*)"$/\1/')
while IFS= read -r box; do
  [ -f "$data/Environment/SkyBoxes/$box/front.jpg" ] || fail "the page offers the missing skybox $box"
done < <(xpath '//select[@id="sky-box"]/option/@id' | sed -E 's/^ *id="(.*)"$/\1/')
for select in background-image sky-box environment-style mobile-model; do
  [ "$(xpath "count(//select[@id='$select']/option)")" -ge 2 ] ||
    fail "the page offers no choice for $select"
  # The default passes nothing: the program starts from the defaults, which --defaults asks for.
  [ "$(xpath "count(//select[@id='$select']/option[not(@arg-set)])")" = 1 ] ||
    fail "$select has not exactly one choice that passes nothing"
done

# The mobiles: the four models, the generated one with its seed, and every design of the data
# folder by name; the value that stands for a design named elsewhere is no choice.
for model in Calvane Pellar Stellor Generated; do
  [ "$(xpath "string(//select[@id='mobile-model']/option[@id='$model']/@arg-set)")" = "--mobile-model $model" ] ||
    fail "the page does not offer the model $model"
done
for design in "$data"/Mobiles/Designs/*.mobile; do
  name=$(basename "$design" .mobile)
  [ "$(xpath "string(//select[@id='mobile-model']/option[@_label='Mobile: $name']/@arg-set)")" = "--mobile-model $name" ] ||
    fail "the page does not offer the design $name"
done
[ "$(xpath "count(//select[@id='mobile-model']/option[@id='Design'])")" = 0 ] ||
  fail "the page offers the model Design, which names no design"
[ "$(xpath 'string(//number[@id="mobile-seed"]/@default)')" = 0 ] || fail "no seed with the default 0"

# Labels in words: no registry name ("ViewDistance", "BgImage") and no option name.
while IFS= read -r label; do
  if [[ $label =~ [a-z][A-Z] || $label == *--* ]]; then
    fail "the label \"$label\" is not in words"
  fi
done < <(xpath '//@_label | //@_low-label | //@_high-label' | sed -E 's/^ *_[a-z-]+="(.*)"$/\1/')

# A control for every setting the program shows; none for the language of the options window
# and the saver's display mode on Windows, which do nothing here, nor for the monitors the
# mobile is shown on: XScreenSaver gives each monitor a window of its own.
help=$("$program" --help)
options=$(sed -n '/each changed for this run by its option:/,/^  --save/p' <<<"$help" |
  grep -oE '^  --[a-z-]+' | sed 's/^ *//' | grep -vxF -- --save | grep -vxF -- --model)
[ "$(wc -l <<<"$options")" -gt 10 ] || fail "the help lists no settings: $help"
for option in $options; do
  case $option in
    --language | --act-screen-mode | --do-mode-change | --monitor-mode)
      grep -q -- "\"${option}[ \"]" "$page" && fail "the page offers $option, which does nothing on Linux"
      ;;
    --mobile-design)
      # A design is chosen among the models, by its name.
      grep -q -- "\"${option}[ \"]" "$page" && fail "the page offers $option apart from the models"
      ;;
    *)
      grep -qE "arg(-set|-unset)?=\"${option}[ \"]" "$page" || fail "the page has no control for $option"
      ;;
  esac
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed ($checked arguments)"
