#!/usr/bin/env bash
# Builds the Windows installer with NSIS from a Windows build tree.
#   make_installer.sh BUILD_DIR OUT_FILE
# BUILD_DIR/bin holds QuillmarMobiles.scr and ode-Single.dll; the data files are the
# repository's content/ folder. Needs makensis (Debian package "nsis").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=packaging/windows/package_inputs.sh
. "$here/package_inputs.sh"

command -v makensis >/dev/null 2>&1 || fail "makensis not found; install NSIS (Debian package nsis)"
content=$root/content
[ -d "$content" ] || fail "no data folder at $content"

# The Windows Installer package's upgrade code: the installer refuses to install over it.
msi_upgrade_code=$(sed -n 's/^UPGRADE = "\([0-9A-F-]*\)"$/\1/p' "$here/make_msi.sh")
[ -n "$msi_upgrade_code" ] || fail "no upgrade code in $here/make_msi.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The build type keeps debug information in the binaries (most of the module's size); the
# installer ships copies without it when the cross toolchain's strip is there.
strip_tool=$(command -v x86_64-w64-mingw32-strip || true)
if [ -n "$strip_tool" ]; then
  "$strip_tool" -o "$work/QuillmarMobiles.scr" "$module" || fail "stripping $module failed"
  "$strip_tool" -o "$work/ode-Single.dll" "$library" || fail "stripping $library failed"
  module=$work/QuillmarMobiles.scr
  library=$work/ode-Single.dll
else
  echo "make_installer.sh: x86_64-w64-mingw32-strip not found; the binaries keep their debug information" >&2
fi

# The data folder's files as NSIS instructions: one macro that installs them below $INSTDIR,
# one that removes exactly those files and then the folders, deepest first, when empty (the
# script's macros QmRemoveFile and QmRemoveFolder: now, or at the next restart when in use).
list=$work/content.nsh
files=$(cd "$content" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
folders=$(cd "$content" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
[ -n "$files" ] || fail "the data folder $content is empty"
if printf '%s\n%s\n' "$content" "$files" | grep -q '["`]'; then
  fail "file names with quotes are not supported: $(printf '%s\n' "$files" | grep '["`]')"
fi
nsis_text() { # Windows form of a relative path, with NSIS' variable sign escaped
  printf '%s' "$1" | sed -e 's/\$/$$/g' -e 's|/|\\|g'
}
# ($INSTDIR is NSIS' variable, written as it is.)
# shellcheck disable=SC2016
{
  echo '!macro QM_INSTALL_CONTENT'
  previous=
  while IFS= read -r file; do
    folder=$(dirname "$file")
    if [ "$folder" != "$previous" ]; then
      if [ "$folder" = . ]; then
        echo '  SetOutPath "$INSTDIR"'
      else
        echo "  SetOutPath \"\$INSTDIR\\$(nsis_text "$folder")\""
      fi
      previous=$folder
    fi
    echo "  File \"$(printf '%s' "$content/$file" | sed 's/\$/$$/g')\""
  done <<<"$files"
  echo '!macroend'
  echo '!macro QM_UNINSTALL_CONTENT'
  while IFS= read -r file; do
    echo "  !insertmacro QmRemoveFile \"\$INSTDIR\\$(nsis_text "$file")\""
  done <<<"$files"
  while IFS= read -r folder; do
    [ -n "$folder" ] && echo "  !insertmacro QmRemoveFolder \"\$INSTDIR\\$(nsis_text "$folder")\""
  done <<<"$folders"
  echo '!macroend'
} >"$list"

mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
makensis -V2 -INPUTCHARSET UTF8 \
  "-DMODULE=$module" "-DODE_LIBRARY=$library" "-DCONTENT_LIST=$list" \
  "-DVERSION=$version" "-DOUT_FILE=$out" "-DICON=$root/src/shell/windows/QuillmarMobiles.ico" \
  "-DLICENSES=$root/packaging/licenses" "-DMSI_UPGRADE_CODE=$msi_upgrade_code" \
  "$here/QuillmarMobiles.nsi" || fail "makensis failed"
[ -f "$out" ] || fail "makensis wrote no $out"
echo "installer $out ($(du -h "$out" | cut -f1))"
