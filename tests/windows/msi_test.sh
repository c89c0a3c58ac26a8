#!/usr/bin/env bash
# The Windows Installer package under Wine: built from the build tree, installed with
# msiexec /i … /qn and removed with msiexec /x … /qn, with and without ACTIVATE=1 and LANGUAGE,
# over each state of the user's "ScreenSaveActive".
#   msi_test.sh STATE_DIR BUILD_DIR OUT_DIR
# The package and the logs go to OUT_DIR. The machine-wide values that the other tests rely
# on, and the user's screensaver values, are put back at the end. Exits non-zero when a check
# fails.
set -uo pipefail
state=$1
build=$2
out=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The project's version, which the build tree was configured with.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# shellcheck disable=SC1091
. "$state/env"
rm -rf "$out"
mkdir -p "$out"
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

machine_key='HKLM\Software\ardyn\QuillmarScreensaver'
desktop_key='HKCU\Control Panel\Desktop'
install_win='C:\Program Files\Quillmar Mobiles'
module_win='C:\windows\system32\QuillmarMobiles.scr'
install_dir=$(realpath -m "$(winepath -u "$install_win" 2>/dev/null)")
module_file=$(realpath -m "$(winepath -u "$module_win" 2>/dev/null)")

reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name && $2 ~ /^REG_/ { sub(/^ *[^ ]+ +[^ ]+ */, ""); print; exit }'
}
has_key() { wine reg query "$1" >/dev/null 2>&1; }
has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }
not() { ! "$@"; }

saved_machine=$out/machine-before.reg
wine reg export "$machine_key" "$(winepath -w "$saved_machine")" /y >/dev/null 2>&1 || rm -f "$saved_machine"
has_value "$desktop_key" SCRNSAVE.EXE && saved_saver=$(reg_value "$desktop_key" SCRNSAVE.EXE) || saved_saver=-
has_value "$desktop_key" ScreenSaveActive && saved_active=$(reg_value "$desktop_key" ScreenSaveActive) || saved_active=-
msi=$out/QuillmarMobiles.msi
# The NSIS installer's entry of its installation for anyone.
setup_uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillmarMobiles'
put_value_back() {
  if [ "$3" = - ]; then
    wine reg delete "$1" /v "$2" /f >/dev/null 2>&1
  else
    wine reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1
  fi
}
restore() {
  [ -f "$msi" ] && timeout 60 wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1
  rm -rf "$install_dir" "$module_file"
  wine reg delete "$setup_uninstall_key" /f >/dev/null 2>&1
  wine reg delete "$machine_key" /f >/dev/null 2>&1
  [ -f "$saved_machine" ] && wine reg import "$(winepath -w "$saved_machine")" >/dev/null 2>&1
  put_value_back "$desktop_key" SCRNSAVE.EXE "$saved_saver"
  put_value_back "$desktop_key" ScreenSaveActive "$saved_active"
}
trap restore EXIT
trap 'exit 1' INT TERM

"$root/packaging/windows/make_msi.sh" "$build" "$msi" >"$out/make_msi.log" 2>&1
check "make_msi.sh builds the package" test -s "$msi"
[ -s "$msi" ] || exit 1
product_of() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}
product_code=$(product_of "$msi" ProductCode)
# A second build of the same version is the same product, so it cannot install beside the
# first; the upgrade code is the same for every version.
"$root/packaging/windows/make_msi.sh" "$build" "$out/again.msi" >>"$out/make_msi.log" 2>&1
check "a second build of the same version has the same product code ($product_code)" \
  test -n "$product_code" -a "$(product_of "$out/again.msi" ProductCode)" = "$product_code"
check "the package's version is the project's, $version" \
  test "$(product_of "$msi" ProductVersion)" = "$version"
rm -f "$out/again.msi"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
msi_win=$(winepath -w "$msi")

# The files of the install folder: the data folder's, the licence texts and the library.
expected_files() {
  {
    (cd "$root/content" && find . -type f | sed 's|^\./||')
    (cd "$root/packaging" && find licenses -type f | sed 's|^licenses/|Licenses/|')
    echo ode-Single.dll
  } | LC_ALL=C sort
}
installed_files() {
  (cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# The data of value $2 of key $1 as Windows stores it (reg query's output is in the console's
# code page; the export holds the subkeys too), "-" when there is none.
reg_text() {
  local file=$out/value.reg
  rm -f "$file"
  wine reg export "$1" "$(winepath -w "$file")" /y >/dev/null 2>&1
  [ -f "$file" ] || { echo -; return; }
  iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' |
    awk -v name="\"$2\"=" '/^\[/ { section++ }
      section == 1 && index($0, name) == 1 { v = substr($0, length(name) + 2); sub(/"$/, "", v); print v; found = 1 }
      END { if (!found) print "-" }'
}
# The value, "-" when there is none.
value_or_none() {
  if has_value "$1" "$2"; then reg_value "$1" "$2"; else echo -; fi
}
record_key='HKCU\Software\ardyn\QuillmarScreensaver\Installer'
other_saver='C:\windows\system32\other.scr'
old_saver='C:\windows\system32\old.scr'

# Each round: the user's current screensaver is as given ("-" none); "ScreenSaveActive", the record
# of it that an earlier install made (none where empty) and the machine-wide "Language" are as
# given ("-" none); msiexec /i with the properties, on a Windows of the locale; before the
# removal the current screensaver becomes the module by its long name (as installed), by its
# short name (as the system's dialog stores it) or the other one (the user chose another
# since); then what the install and the removal leave. The comments of the entry hold a word
# of their language.
# ACTIVATE=1 makes it the current screensaver and turns ScreenSaveActive on; the removal
# puts the screensaver before and ScreenSaveActive back only while the module is still the
# current screensaver.
# LANGUAGE writes the machine-wide Language and the removal takes it away; without it the
# package leaves Language alone.
#   name|properties|locale|saver before|active before|record before|language before|saver at removal|
#   active installed|language installed|word of the comments|active removed|saver removed|
#   language removed
while IFS='|' read -r round properties locale saver_before active_before record_before language_before \
  at_removal active_installed language_installed word active_removed saver_removed language_removed; do
  put_value_back "$desktop_key" SCRNSAVE.EXE "$saver_before"
  put_value_back "$desktop_key" ScreenSaveActive "$active_before"
  put_value_back "$machine_key" Language "$language_before"
  if [ -n "$record_before" ]; then
    wine reg add "$record_key" /v ScreenSaveActive /d "$record_before" /f >/dev/null 2>&1
  fi
  # shellcheck disable=SC2086 # the properties are words or none
  LANG=$locale LC_ALL=$locale timeout 120 wine msiexec /i "$msi_win" $properties /qn \
    >"$out/install-$round.log" 2>&1
  check "$round: msiexec /i ends with exit code 0" test $? -eq 0
  check "$round: the module is in the system folder" test -s "$module_file"
  check "$round: the module carries its resources" \
    test "$(wrestool -l "$module_file" 2>/dev/null | wc -l)" -gt 0
  check "$round: the install folder holds exactly the data files, licences and physics library" \
    test "$(installed_files)" = "$(expected_files)"
  check "$round: the installed data files are the repository's" \
    diff -r -q -x ode-Single.dll -x Licenses "$root/content" "$install_dir"
  check "$round: DataPath names the install folder" \
    test "$(reg_value "$machine_key" DataPath)" = "$install_win\\"
  check "$round: ODEPath names the install folder" \
    test "$(reg_value "$machine_key" ODEPath)" = "$install_win\\"
  check "$round: the entry's name is Quillmar Mobiles" \
    test "$(reg_value "$uninstall_key" DisplayName)" = "Quillmar Mobiles"
  check "$round: the entry's version is the project's, $version" \
    test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"
  check "$round: the entry's publisher is ardyn" test "$(reg_value "$uninstall_key" Publisher)" = ardyn
  check "$round: the entry offers no change or repair" \
    test "$(reg_value "$uninstall_key" NoModify) $(reg_value "$uninstall_key" NoRepair)" = "0x1 0x1"
  comments=$(reg_text "$uninstall_key" Comments)
  check "$round: the entry's comments hold \"$word\" (got \"$comments\")" \
    grep -qF "$word" <<<"$comments"
  if [[ " $properties " == *" ACTIVATE=1 "* ]]; then
    saver_installed=$module_win
  else
    saver_installed=$saver_before
  fi
  check "$round: the current screensaver is $saver_installed" \
    test "$(value_or_none "$desktop_key" SCRNSAVE.EXE)" = "$saver_installed"
  check "$round: ScreenSaveActive is $active_installed" \
    test "$(value_or_none "$desktop_key" ScreenSaveActive)" = "$active_installed"
  language_now=$(reg_text "$machine_key" Language)
  check "$round: the machine-wide Language is $language_installed (got $language_now)" \
    test "$language_now" = "$language_installed"

  case $at_removal in
    short) put_value_back "$desktop_key" SCRNSAVE.EXE "$(winepath -s "$module_win" 2>/dev/null | tr -d '\r')" ;;
    other) put_value_back "$desktop_key" SCRNSAVE.EXE "$other_saver" ;;
  esac
  timeout 120 wine msiexec /x "$msi_win" /qn >"$out/uninstall-$round.log" 2>&1
  check "$round: msiexec /x ends with exit code 0" test $? -eq 0
  check "$round: the module is gone" test ! -e "$module_file"
  check "$round: the install folder is gone" test ! -e "$install_dir"
  check "$round: DataPath and ODEPath are gone" \
    test "$(has_value "$machine_key" DataPath && echo x)$(has_value "$machine_key" ODEPath && echo x)" = ""
  check "$round: the entry is gone" not has_key "$uninstall_key"
  saver_now=$(value_or_none "$desktop_key" SCRNSAVE.EXE)
  check "$round: after the removal the current screensaver is $saver_removed (got $saver_now)" \
    test "$saver_now" = "$saver_removed"
  active_now=$(value_or_none "$desktop_key" ScreenSaveActive)
  check "$round: after the removal ScreenSaveActive is $active_removed (got $active_now)" \
    test "$active_now" = "$active_removed"
  check "$round: the record of ScreenSaveActive is gone" not has_key "$record_key"
  language_now=$(reg_text "$machine_key" Language)
  check "$round: after the removal the machine-wide Language is $language_removed (got $language_now)" \
    test "$language_now" = "$language_removed"
done <<EOT
ACTIVATE=1 over another screensaver, ScreenSaveActive 0|ACTIVATE=1 LANGUAGE=de|C|$old_saver|0||-|module|1|Deutsch|Bildschirmschoner|0|$old_saver|-
ACTIVATE=1 over no ScreenSaveActive|ACTIVATE=1 LANGUAGE=FR|C|$old_saver|-||-|short|1|Français|écran de veille|-|$old_saver|-
ACTIVATE=1 over no screensaver, ScreenSaveActive 1|ACTIVATE=1 LANGUAGE=it|C|-|1||-|module|1|Italiano|salvaschermo|1|-|-
ACTIVATE=1 again, where an earlier install found none|ACTIVATE=1|C|$old_saver|1|-|-|module|1|-|screensaver|-|$old_saver|-
ACTIVATE=1, then another screensaver|ACTIVATE=1 LANGUAGE=da|C|$old_saver|0||-|other|1|Dansk|pauseskærm|1|$other_saver|-
without ACTIVATE over ScreenSaveActive 0|LANGUAGE=en|de_DE.UTF-8|$other_saver|0||-|other|0|English|screensaver|0|$other_saver|-
ACTIVATE=0 without LANGUAGE on a German Windows|ACTIVATE=0|de_DE.UTF-8|$other_saver|-||-|other|-|-|Bildschirmschoner|-|$other_saver|-
without LANGUAGE over a Language of its own|ACTIVATE=1|C|$other_saver|1||Italiano|module|1|Italiano|screensaver|1|$other_saver|Italiano
EOT

# A LANGUAGE that names none of the five stops the install before it changes anything; the
# message (in the log) is in the user's language.
put_value_back "$machine_key" Language -
timeout 120 wine msiexec /i "$msi_win" LANGUAGE=es /qn /l*v "$(winepath -w "$out/install-es.log")" \
  >/dev/null 2>&1
status=$?
# Wine's exit codes keep their low byte: 1603 (the install failed) is 67.
check "LANGUAGE=es: msiexec /i fails with 1603 (got $status)" test $status -eq 67
check "LANGUAGE=es: nothing is installed" test ! -e "$module_file" -a ! -e "$install_dir"
check "LANGUAGE=es: no entry" not has_key "$uninstall_key"
check "LANGUAGE=es: no machine-wide Language" test "$(reg_text "$machine_key" Language)" = -
check "LANGUAGE=es: the message names the five" \
  grep -q "QMLANGUAGETEXT = LANGUAGE must be one of da, de, en, fr, it\." "$out/install-es.log"

# The NSIS installer's installation for anyone and the package's own the same files and values:
# each refuses to install over the other and says how to remove it, changing nothing.
setup=$out/QuillmarMobilesSetup.exe
"$root/packaging/windows/make_installer.sh" "$build" "$setup" >"$out/make_installer.log" 2>&1
timeout 120 wine msiexec /i "$msi_win" /qn >"$out/install-before-setup.log" 2>&1
check "before the installer: msiexec /i ends with exit code 0" test $? -eq 0
timeout 120 wine "$setup" /S >"$out/setup-over-msi.log" 2>&1
status=$?
check "the installer over the package's installation fails (status 2, got $status)" test $status -eq 2
check "the installer over the package's installation makes no entry" not has_key "$setup_uninstall_key"
check "the installer over the package's installation leaves its entry" has_key "$uninstall_key"
check "the installer over the package's installation leaves its folder" \
  test "$(installed_files)" = "$(expected_files)"
timeout 120 wine msiexec /x "$msi_win" /qn >"$out/uninstall-before-setup.log" 2>&1
check "the package's installation is removed again" not has_key "$uninstall_key"
timeout 120 wine "$setup" /S >>"$out/setup-over-msi.log" 2>&1
check "without it the installer installs" test -n "$(reg_value "$setup_uninstall_key" InstallLocation)"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 timeout 120 wine msiexec /i "$msi_win" /qn \
  /l*v "$(winepath -w "$out/install-over-setup.log")" >/dev/null 2>&1
status=$?
check "the package over the installer's installation fails with 1603 (got $status)" test $status -eq 67
check "the package over the installer's installation makes no entry" not has_key "$uninstall_key"
check "the package over the installer's installation names its uninstaller, in German" \
  grep -qF "Entfernen Sie zuerst diese Installation, in der Liste der Programme oder mit \"$install_win\\Uninst.exe\"" \
  "$out/install-over-setup.log"
cp "$install_dir/Uninst.exe" "$out/Uninst.exe"
timeout 60 wine cmd /c "$(winepath -w "$out/Uninst.exe") /S _?=$install_win" >"$out/setup-uninstall.log" 2>&1
check "the installer's installation is removed" not has_key "$setup_uninstall_key"
check "and its folder with it" test ! -e "$install_dir"

echo "package and logs in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
