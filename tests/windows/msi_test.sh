#!/usr/bin/env bash
# The Windows Installer package under Wine: built from the build tree, installed with
# msiexec /i … /qn (with and without ACTIVATE=1) and removed with msiexec /x … /qn.
#   msi_test.sh STATE_DIR BUILD_DIR OUT_DIR
# The package and the logs go to OUT_DIR. The machine-wide values that the other tests rely
# on, and the user's screensaver values, are put back at the end. Exits non-zero when a check
# fails.
set -uo pipefail
state=$1
build=$2
out=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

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
product_code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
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

# Both rounds: ACTIVATE=1 makes it the current screensaver, without it the current one stays.
other_saver='C:\windows\system32\other.scr'
# After the removal: the value ACTIVATE=1 wrote goes with it, another one stays.
while IFS='|' read -r round property saver_after active_after saver_removed; do
  wine reg add "$desktop_key" /v SCRNSAVE.EXE /d "$other_saver" /f >/dev/null 2>&1
  wine reg add "$desktop_key" /v ScreenSaveActive /d 0 /f >/dev/null 2>&1
  # shellcheck disable=SC2086 # the property is one word or none
  timeout 120 wine msiexec /i "$msi_win" $property /qn >"$out/install-$round.log" 2>&1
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
  check "$round: the entry's version is 0.1.0" test "$(reg_value "$uninstall_key" DisplayVersion)" = 0.1.0
  check "$round: the entry's publisher is ardyn" test "$(reg_value "$uninstall_key" Publisher)" = ardyn
  check "$round: the entry offers no change or repair" \
    test "$(reg_value "$uninstall_key" NoModify) $(reg_value "$uninstall_key" NoRepair)" = "0x1 0x1"
  check "$round: the current screensaver is $saver_after" \
    test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$saver_after"
  check "$round: ScreenSaveActive is $active_after" \
    test "$(reg_value "$desktop_key" ScreenSaveActive)" = "$active_after"

  timeout 120 wine msiexec /x "$msi_win" /qn >"$out/uninstall-$round.log" 2>&1
  check "$round: msiexec /x ends with exit code 0" test $? -eq 0
  check "$round: the module is gone" test ! -e "$module_file"
  check "$round: the install folder is gone" test ! -e "$install_dir"
  check "$round: DataPath and ODEPath are gone" \
    test "$(has_value "$machine_key" DataPath && echo x)$(has_value "$machine_key" ODEPath && echo x)" = ""
  check "$round: the entry is gone" not has_key "$uninstall_key"
  has_value "$desktop_key" SCRNSAVE.EXE && saver_now=$(reg_value "$desktop_key" SCRNSAVE.EXE) || saver_now=-
  check "$round: after the removal the current screensaver is $saver_removed (got $saver_now)" \
    test "$saver_now" = "$saver_removed"
done <<EOT
with ACTIVATE=1|ACTIVATE=1|$module_win|1|-
without ACTIVATE||$other_saver|0|$other_saver
EOT

echo "package and logs in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
