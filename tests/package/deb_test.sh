#!/usr/bin/env bash
# The Debian package of the Linux program: built from the build tree with cpack, its control
# data and contents looked at, unpacked into a scratch root and its program run from there.
#   deb_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
#
# The installed machine-wide settings name /usr/share/quillmar-mobiles and
# /usr/lib/quillmar-mobiles, as they must on a real system. So that the unpacked program runs
# with that very file, unchanged, the scratch root's /usr is laid over the machine's /usr in a
# mount namespace of the test's own (unshare, overlay): the program then sees the package's
# files at their installed paths and nothing of the build tree, and the machine itself is left
# as it was. Where such a namespace cannot be made (not root), the test is skipped (77).
set -uo pipefail
source_dir=$1
build_dir=$2
work=$3

rm -rf "$work"
mkdir -p "$work"

# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

if ! unshare --mount --propagation private true 2>/dev/null; then
  echo "skipped: no mount namespace can be made here (the test needs root)"
  exit 77
fi

deb=$("$source_dir/packaging/linux/make_deb.sh" "$build_dir" "$work/out" 2>"$work/make_deb.log")
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  cat "$work/make_deb.log"
  echo "FAIL - the package was built"
  exit 1
fi
echo "ok - the package was built: $(basename "$deb")"

# ---- Debian's own checks -------------------------------------------------------------------
# lintian as a distribution runs it: no error, no warning (informational tags are allowed).
lintian_is_clean() {
  lintian "$deb" >"$work/lintian.txt" 2>&1
  local status=$?
  grep -E '^[EW]: ' "$work/lintian.txt" && return 1
  [ "$status" -eq 0 ] || { cat "$work/lintian.txt"; return 1; }
}
check "lintian reports no error and no warning" lintian_is_clean
# The menu entries as the desktops read them: no error, no warning. (The screensaver entry's
# category is the one the desktops' screensaver settings look for; the validator only hints
# that it is no main category of the menu, as it does for every screensaver's entry.)
desktop_entries_are_valid() {
  local entry ok=0
  for entry in "$source_dir"/packaging/linux/*.desktop; do
    desktop-file-validate "$entry" >"$work/desktop.txt" 2>&1 || ok=1
    grep -E ': (error|warning): ' "$work/desktop.txt" && ok=1
  done
  return $ok
}
check "desktop-file-validate finds the menu entries valid" desktop_entries_are_valid

# ---- control data -------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "the package is quillmar-mobiles for this machine" \
  test "$(field Package) $(field Architecture)" = "quillmar-mobiles $(dpkg --print-architecture)"

# ---- contents -----------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' \
  >"$work/contents"
has() { grep -qxF "$1" "$work/contents"; }
has_all() {
  local entry
  for entry in "$@"; do
    has "$entry" || {
      echo "  missing: $entry"
      return 1
    }
  done
}
check "the program, its physics library and its settings lie in /usr/lib/quillmar-mobiles" \
  has_all ./usr/lib/quillmar-mobiles/quillmar-mobiles ./usr/lib/quillmar-mobiles/libode.so \
  ./usr/lib/quillmar-mobiles/quillmar-mobiles.reg
check "the command and the screensaver are links to the program" has_all \
  "./usr/bin/quillmar-mobiles -> ../lib/quillmar-mobiles/quillmar-mobiles" \
  "./usr/libexec/xscreensaver/quillmar-mobiles -> ../../lib/quillmar-mobiles/quillmar-mobiles"
check "the configuration, the manual page and the menu entries are there" has_all \
  ./usr/share/xscreensaver/config/quillmar-mobiles.xml \
  ./usr/share/man/man6/quillmar-mobiles.6.gz \
  ./usr/share/applications/quillmar-mobiles.desktop \
  ./usr/share/applications/screensavers/quillmar-mobiles.desktop \
  ./usr/share/doc/quillmar-mobiles/copyright
same_data() {
  local file missing=0
  while IFS= read -r file; do
    has "./usr/share/quillmar-mobiles/$file" || {
      echo "  missing: $file"
      missing=1
    }
  done < <(cd "$source_dir/content" && find . -type f | sed 's|^\./||')
  return $missing
}
check "the data folder holds every file of content/" same_data

# ---- unpacked -----------------------------------------------------------------------------
root=$work/root
dpkg -x "$deb" "$root"
installed=$root/usr/lib/quillmar-mobiles

# The copyright file carries the terms of every third-party part built into the package: a
# line of each part's notice and of each licence's text.
copyright=$root/usr/share/doc/quillmar-mobiles/copyright
while IFS='|' read -r what line; do
  check "the copyright file has $what" grep -qF -- "$line" "$copyright"
done <<'EOF_LICENCES'
the physics library's notice|Copyright (c) 2001-2007, Russell L. Smith.
the physics library's BSD licence|Neither the names of ODE's copyright owner nor the names of its
the physics library's LGPL, by the system's copy|/usr/share/common-licenses/LGPL-2.1
the picture decoder's notice|2017 Sean Barrett (stb_image, the picture decoder)
the mesh reader's notice|2012-Present, Syoyo Fujita and many contributors (tinyobjloader
the MIT licence's text|Permission is hereby granted, free of charge, to any person obtaining a copy
the public-domain dedication's text|This is free and unencumbered software released into the public domain.
EOF_LICENCES

# Every library that the program links comes from a package that Depends names.
depends=" $(field Depends | sed -e 's/([^)]*)//g' -e 's/,/ /g') "
program=$root/usr/lib/quillmar-mobiles/quillmar-mobiles
depends_cover_libraries() {
  local ok=0 needed library package
  for needed in $(readelf -d "$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    library=$(ldd "$program" | awk -v n="$needed" '$1 == n && $3 ~ /^\// {print $3}')
    package=
    if [ -n "$library" ]; then
      package=$(dpkg -S "$(readlink -f "$library")" 2>/dev/null | head -n 1 | cut -d: -f1)
      [ -n "$package" ] || package=$(dpkg -S "$library" 2>/dev/null | head -n 1 | cut -d: -f1)
    fi
    if [ -z "$package" ] || [[ "$depends" != *" $package "* ]]; then
      echo "  $needed (${library:-not found}, package ${package:-none}) is not covered by:$depends"
      ok=1
    fi
  done
  return $ok
}
check "Depends names the package of every library the program links" depends_cover_libraries

machine_file_names_installed_folders() {
  tr -d '\r' <"$installed/quillmar-mobiles.reg" | grep -qxF \
    '"DataPath"="/usr/share/quillmar-mobiles"' &&
    tr -d '\r' <"$installed/quillmar-mobiles.reg" | grep -qxF \
      '"ODEPath"="/usr/lib/quillmar-mobiles"' &&
    head -n 1 "$installed/quillmar-mobiles.reg" | grep -q '^Windows Registry Editor Version 5.00'
}
check "the machine-wide settings name the installed data and physics library" \
  machine_file_names_installed_folders

# The options of the settings, as the installed program's help gives them.
"$root/usr/bin/quillmar-mobiles" --help >"$work/help.txt"
sed -n '/each changed for this run by its option:/,/^  --save/{/^  --save/!p}' "$work/help.txt" |
  grep -oE '^  --[a-z-]+' | sed 's/^ *//' | grep -vxF -- --model >"$work/options"
check "the help lists the settings' options" test "$(wc -l <"$work/options")" -gt 10

xml=$root/usr/share/xscreensaver/config/quillmar-mobiles.xml
check "the XScreenSaver configuration is well-formed" xmllint --noout "$xml"
# Every setting but those of the options window alone (its language and the saver's display
# mode on Windows), which do nothing here, and the monitors the mobile is shown on, as
# XScreenSaver gives each monitor a window of its own.
xml_has_every_option() {
  local option ok=0
  while IFS= read -r option; do
    # A design is chosen among the models, by its name.
    case $option in --language | --act-screen-mode | --do-mode-change | --monitor-mode | --mobile-design) continue ;; esac
    grep -qE "arg(-set|-unset)?=\"${option}[ \"]" "$xml" || {
      echo "  not in the configuration: $option"
      ok=1
    }
  done <"$work/options"
  return $ok
}
check "the configuration has a control for every setting that works here" xml_has_every_option
xml_offers_models() {
  local model
  for model in Calvane Pellar Stellor Ondrel; do
    [ "$(xmllint --xpath "count(//select[@id='mobile-model']/option[@id='$model'])" "$xml")" = 1 ] ||
      return 1
  done
}
check "the configuration offers the four models" xml_offers_models
xml_sliders_are_sane() {
  xmllint --xpath '//number[@type="slider"]' "$xml" | tr -d '\n' | sed 's|/>|/>\n|g' |
    grep -o 'low="[^"]*" high="[^"]*" default="[^"]*"' |
    sed -E 's/low="([^"]*)" high="([^"]*)" default="([^"]*)"/\1 \2 \3/' |
    awk 'NF != 3 || $3 < $1 || $3 > $2 { bad = 1 } END { exit bad || NR == 0 }'
}
check "every slider's default lies within its range" xml_sliders_are_sane

man_page=$root/usr/share/man/man6/quillmar-mobiles.6.gz
check "the manual page formats without warnings" \
  test -z "$(zcat "$man_page" | groff -man -Tutf8 -ww -z 2>&1)"
man_has_every_option() {
  local option ok=0
  zcat "$man_page" | sed 's/\\-/-/g' >"$work/man.txt"
  while IFS= read -r option; do
    grep -qE "^\.B[IR]? $option( |$)" "$work/man.txt" || {
      echo "  not in the manual page: $option"
      ok=1
    }
  done < <(grep -oE '^  --[a-z-]+' "$work/help.txt" | sed 's/^ *//')
  return $ok
}
check "the manual page describes every option" man_has_every_option

# ---- the installed program ----------------------------------------------------------------
# Run as /usr/bin/quillmar-mobiles with the scratch root's /usr over the machine's, and with a
# user settings folder of its own, so that only the package's defaults are in force.
picture=$work/picture.png
mkdir -p "$work/home"
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --propagation private sh -c '
  mount -t overlay overlay -o lowerdir="$1/usr:/usr" /usr || exit 90
  shift
  exec env -u DISPLAY -u XSCREENSAVER_WINDOW "$@"' sh "$root" \
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  /usr/bin/quillmar-mobiles --render "$picture" --size 320x240 --seconds 2 \
  >"$work/run.log" 2>&1
status=$?
cat "$work/run.log"
check "the installed program ran (exit status $status)" test "$status" = 0
check "it wrote a 320x240 picture" \
  test "$(identify -format '%wx%h' "$picture" 2>/dev/null)" = 320x240
# The skybox and the mobile give hundreds of colours; a frame without them has a few.
colours=$(identify -format '%k' "$picture" 2>/dev/null || echo 0)
check "the picture is not blank ($colours colours)" test "$colours" -gt 200

# Without the overlay the unpacked program reads the same machine-wide settings, which lead to
# nothing on this machine: it must say so rather than find its files some other way.
if [ ! -e /usr/lib/quillmar-mobiles ]; then
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    "$root/usr/bin/quillmar-mobiles" --render "$work/elsewhere.png" --size 64x64 --seconds 0 \
    >"$work/elsewhere.log" 2>&1
  check "outside its installed paths it finds no physics library" \
    grep -q '"/usr/lib/quillmar-mobiles/libode.so" does not exist' "$work/elsewhere.log"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
