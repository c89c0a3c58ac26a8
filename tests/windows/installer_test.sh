#!/usr/bin/env bash
# The Windows installer under Wine: built from the build tree, run silently, the installed
# module run as the screensaver host runs it, then removed by its uninstaller.
#   installer_test.sh STATE_DIR BUILD_DIR OUT_DIR
# The installer, logs and screenshots go to OUT_DIR. The machine-wide values that the other
# tests rely on, and the user's screensaver values, are put back at the end. Exits non-zero
# when a check fails.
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
# shellcheck source=tests/windows/saver_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/saver_windows.sh"

machine_key='HKLM\Software\ardyn\QuillmarScreensaver'
user_key='HKCU\Software\ardyn\QuillmarScreensaver'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillmarMobiles'
desktop_key='HKCU\Control Panel\Desktop'
install_win='C:\Program Files\Quillmar Mobiles'
module_win='C:\windows\system32\QuillmarMobiles.scr'
# Their places in the prefix, without its drive links (as the processes' maps show them).
install_dir=$(realpath -m "$(winepath -u "$install_win" 2>/dev/null)")
module_file=$(realpath -m "$(winepath -u "$module_win" 2>/dev/null)")
# The installation for the installing user only: everything in the user's folder of programs,
# its entry under HKCU.
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillmarMobiles'
local_app_data=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
user_install_win="$local_app_data\Programs\Quillmar Mobiles"
user_install_dir=$(realpath -m "$(winepath -u "$user_install_win" 2>/dev/null)")
temp_dir=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null)

# The data of value $2 of key $1, empty when there is none.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name && $2 ~ /^REG_/ { sub(/^ *[^ ]+ +[^ ]+ */, ""); print; exit }'
}

has_key() {
  wine reg query "$1" >/dev/null 2>&1
}

has_value() {
  wine reg query "$1" /v "$2" >/dev/null 2>&1
}

not() {
  ! "$@"
}

# Runs the lines given as a batch file of the command interpreter (which runs each line as
# it stands, as Windows runs an entry's command) and returns its exit code.
run_batch() {
  local file=$out/commands.bat
  printf '%s\r\n' '@echo off' "$@" >"$file"
  timeout 60 wine cmd /c "$(winepath -w "$file")" >>"$out/uninstall.log" 2>&1
}

# --- What the installer and uninstaller change, saved and put back whatever happens ----------
saved_machine=$out/machine-before.reg
saved_user=$out/user-before.reg
wine reg export "$machine_key" "$(winepath -w "$saved_machine")" /y >/dev/null 2>&1 || rm -f "$saved_machine"
wine reg export "$user_key" "$(winepath -w "$saved_user")" /y >/dev/null 2>&1 || rm -f "$saved_user"
has_value "$desktop_key" SCRNSAVE.EXE && saved_saver=$(reg_value "$desktop_key" SCRNSAVE.EXE) || saved_saver=-
has_value "$desktop_key" ScreenSaveActive && saved_active=$(reg_value "$desktop_key" ScreenSaveActive) || saved_active=-
saver=

put_value_back() {
  if [ "$3" = - ]; then
    wine reg delete "$1" /v "$2" /f >/dev/null 2>&1
  else
    wine reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1
  fi
}

restore() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null
  # Whatever an interrupted run left of the installation.
  rm -rf "$install_dir" "$module_file" "$user_install_dir"
  wine reg delete "$uninstall_key" /f >/dev/null 2>&1
  wine reg delete "$user_uninstall_key" /f >/dev/null 2>&1
  wine reg delete "$machine_key" /f >/dev/null 2>&1
  [ -f "$saved_machine" ] && wine reg import "$(winepath -w "$saved_machine")" >/dev/null 2>&1
  wine reg delete "$user_key" /f >/dev/null 2>&1
  [ -f "$saved_user" ] && wine reg import "$(winepath -w "$saved_user")" >/dev/null 2>&1
  put_value_back "$desktop_key" SCRNSAVE.EXE "$saved_saver"
  put_value_back "$desktop_key" ScreenSaveActive "$saved_active"
  echo "machine-wide values after the test:"
  wine reg query "$machine_key" 2>&1 | tr -d '\r' | grep -E 'DataPath|ODEPath'
}
trap restore EXIT
trap 'exit 1' INT TERM

# --- The installer ---------------------------------------------------------------------------
installer=$out/QuillmarMobilesSetup.exe
# Without a built module it says what to do and makes nothing.
mkdir -p "$out/empty-build/bin"
"$root/packaging/windows/make_installer.sh" "$out/empty-build" "$installer" \
  >"$out/make_installer_empty.log" 2>&1
status=$?
check "make_installer.sh without a module ends with status 1 (got $status)" test $status -eq 1
check "make_installer.sh without a module says to build it" \
  grep -q "no module at .*QuillmarMobiles.scr (build the Windows preset first)" \
  "$out/make_installer_empty.log"
check "make_installer.sh without a module writes no installer" test ! -e "$installer"
"$root/packaging/windows/make_installer.sh" "$build" "$installer"
check "make_installer.sh builds the installer" test -s "$installer"
[ -s "$installer" ] || exit 1
icon_sizes=16,24,32,48,64,128,256
check "the installer carries the module's icon and a copyright" \
  python3 "$root/tests/windows/pe_resources.py" "$installer" --icon-sizes=$icon_sizes \
  "--version=LegalCopyright=Copyright (C) 2026 ardyn"

# The files that the installer puts into its folder: the data folder's, the licence texts
# of the third-party parts and two more.
expected_files() {
  {
    (cd "$root/content" && find . -type f | sed 's|^\./||')
    (cd "$root/packaging" && find licenses -type f | sed 's|^licenses/|Licenses/|')
    echo ode-Single.dll
    echo Uninst.exe
  } | LC_ALL=C sort
}
installed_files() {
  (cd "$install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

# --- A silent install that also makes it the current screensaver ------------------------------
# The user had another screensaver, turned off: the uninstaller puts both back.
other_saver='C:\windows\system32\other.scr'
wine reg add "$desktop_key" /v SCRNSAVE.EXE /d "$other_saver" /f >/dev/null 2>&1
wine reg add "$desktop_key" /v ScreenSaveActive /d 0 /f >/dev/null 2>&1
timeout 120 wine "$installer" /S /ACTIVATE >"$out/install.log" 2>&1
check "the silent install ends with exit code 0" test $? -eq 0
check "the module is in the system folder ($module_file)" test -s "$module_file"
check "the install folder holds exactly the data files, physics library and uninstaller" \
  test "$(installed_files)" = "$(expected_files)"
check "the installed data files are the repository's" \
  diff -r -q -x ode-Single.dll -x Uninst.exe -x Licenses "$root/content" "$install_dir"
check "the installed licence texts are the repository's" \
  diff -r -q "$root/packaging/licenses" "$install_dir/Licenses"
check "DataPath names the install folder" test "$(reg_value "$machine_key" DataPath)" = "$install_win"
check "ODEPath names the install folder" test "$(reg_value "$machine_key" ODEPath)" = "$install_win"
check "the uninstall entry's name is Quillmar Mobiles" \
  test "$(reg_value "$uninstall_key" DisplayName)" = "Quillmar Mobiles"
check "the uninstall entry's version is the project's, $version" \
  test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"
check "the installed module states the project's version" \
  python3 "$root/tests/windows/pe_resources.py" "$module_file" "--version=ProductVersion=$version"
check "the uninstall entry's publisher is ardyn" test "$(reg_value "$uninstall_key" Publisher)" = ardyn
uninstall_string=$(reg_value "$uninstall_key" UninstallString)
check "the uninstall entry runs the installed uninstaller ($uninstall_string)" \
  test "$uninstall_string" = "\"$install_win\\Uninst.exe\""
check "the uninstall entry's icon is the module" test "$(reg_value "$uninstall_key" DisplayIcon)" = "$module_win"
check "the installed uninstaller carries the module's icon" \
  python3 "$root/tests/windows/pe_resources.py" "$install_dir/Uninst.exe" --icon-sizes=$icon_sizes
size=$(reg_value "$uninstall_key" EstimatedSize)
# Kilobytes: the module and physics library alone are some megabytes.
in_kilobytes() {
  [[ $size =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -gt 2000 ] && [ $((size)) -lt 100000 ]
}
check "the uninstall entry's size is in kilobytes ($size)" in_kilobytes
check "the uninstall entry offers no change or repair" \
  test "$(reg_value "$uninstall_key" NoModify) $(reg_value "$uninstall_key" NoRepair)" = "0x1 0x1"
check "/ACTIVATE made it the current screensaver" \
  test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$module_win"
check "the installer's language, English, is the machine-wide Language" \
  test "$(reg_value "$machine_key" Language)" = English
check "/ACTIVATE turned the screensaver on" test "$(reg_value "$desktop_key" ScreenSaveActive)" = 1

# Whether the saver's process has the physics library of folder $1 (default: the install
# folder) loaded.
maps_installed_library() {
  grep -qF "${1:-$install_dir}/ode-Single.dll" "/proc/$saver/maps"
}

xdotool mousemove 500 500
wine "$module_win" /s >"$out/module.log" 2>&1 &
saver=$!
check "the installed module's /s covers the screen ($screen_size)" wait_for_saver
wait_for_picture "$out/saver.png"
check "the installed module shows a picture (deviation $deviation, mean $mean)" shows_picture
check "the installed module shows no message box" \
  test "$(xdotool search --onlyvisible --classname 'quillmarmobiles.scr' 2>/dev/null | wc -l)" -eq 1
check "the installed module loaded the installed physics library" maps_installed_library
xdotool key a
check "the installed module ends on a key" wait_gone "$saver" 20
kill "$saver" 2>/dev/null
wait "$saver" 2>/dev/null
saver=

# --- The uninstaller as the list of programs starts it ---------------------------------------
# It copies itself away and returns at once; the entry in the list goes last.
wine reg add "$user_key" /v Language /d English /f >/dev/null 2>&1
# The system's screensaver dialog stores the module's short name.
short_module=$(winepath -s "$module_win" 2>/dev/null | tr -d '\r')
wine reg add "$desktop_key" /v SCRNSAVE.EXE /d "$short_module" /f >/dev/null 2>&1
timeout 60 wine "$install_win\\Uninst.exe" /S >"$out/uninstall.log" 2>&1
check "the uninstaller starts with exit code 0" test $? -eq 0
uninstalled() {
  for _ in $(seq 600); do
    has_key "$uninstall_key" || return 0
    sleep 0.1
  done
  return 1
}
check "the uninstaller removes the uninstall entry" uninstalled
check "the module is gone from the system folder" test ! -e "$module_file"
check "the install folder is gone" test ! -e "$install_dir"
check "the machine-wide key is gone" not has_key "$machine_key"
check "the current screensaver, the module by its short name ($short_module), is the one before" \
  test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$other_saver"
check "the user's settings stay" test "$(reg_value "$user_key" Language)" = English
check "ScreenSaveActive is back at 0, as the installer found it" \
  test "$(reg_value "$desktop_key" ScreenSaveActive)" = 0
check "the installer's record of it is gone" not has_key "$user_key\\Installer"

# --- A silent install leaves the current screensaver; the settings go on request -------------
timeout 120 wine "$installer" /S >>"$out/install.log" 2>&1
check "the second silent install ends with exit code 0" test $? -eq 0
check "it installed again" test "$(installed_files)" = "$(expected_files)"
check "without /ACTIVATE the current screensaver stays" \
  test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$other_saver"
# A skybox the user added to the data folder is theirs: the uninstaller leaves it and the
# folders that hold it, and removes everything else.
user_file="$install_dir/Environment/SkyBoxes/My sky/front.jpg"
mkdir -p "$(dirname "$user_file")"
echo "the user's picture" >"$user_file"
# A copy of the uninstaller run on the install folder (_?=) works in place and returns when
# done. Only the command interpreter passes "_?=" with the folder's blanks unquoted.
cp "$install_dir/Uninst.exe" "$out/Uninst.exe"
timeout 60 wine cmd /c "$(winepath -w "$out/Uninst.exe") /S /REMOVESETTINGS _?=$install_win" \
  >>"$out/uninstall.log" 2>&1
check "the uninstaller with /REMOVESETTINGS ends with exit code 0" test $? -eq 0
check "the uninstall entry is gone" not has_key "$uninstall_key"
check "the module is gone" test ! -e "$module_file"
check "of the install folder only the user's skybox is left" \
  test "$(cd "$install_dir" 2>/dev/null && find . -type f)" = "./Environment/SkyBoxes/My sky/front.jpg"
rm -rf "$install_dir"
check "the machine-wide key is gone" not has_key "$machine_key"
check "the user's settings are gone" not has_key "$user_key"
check "another current screensaver stays" \
  test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$other_saver"

# --- Where there was no screensaver, the uninstaller removes it ------------------------------
# A deployment script waits for the uninstaller as README says: a copy run on the install
# folder with start /wait returns when it is done, with its exit code.
# This one on a German Windows: the installer speaks German, and so will the module.
# The saver runs meanwhile: what it holds goes at the next restart.
wine reg delete "$desktop_key" /v SCRNSAVE.EXE /f >/dev/null 2>&1
wine reg delete "$desktop_key" /v ScreenSaveActive /f >/dev/null 2>&1
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 timeout 120 wine "$installer" /S /ACTIVATE >>"$out/install.log" 2>&1
check "the third silent install ends with exit code 0" test $? -eq 0
check "on a German Windows the installer speaks German (got $(reg_value "$uninstall_key" "InstallerLanguage"))" \
  test "$(reg_value "$uninstall_key" "InstallerLanguage")" = 1031
check "the machine-wide Language is Deutsch" test "$(reg_value "$machine_key" Language)" = Deutsch
check "/ACTIVATE turned the screensaver on again" test "$(reg_value "$desktop_key" ScreenSaveActive)" = 1
xdotool mousemove 500 500
wine "$module_win" /s >"$out/module-during-removal.log" 2>&1 &
saver=$!
check "the saver runs during the third removal" wait_for_saver
run_batch "copy \"$install_win\\Uninst.exe\" \"%TEMP%\\QMUninst.exe\"" \
  "start \"\" /wait \"%TEMP%\\QMUninst.exe\" /S _?=$install_win" \
  "set QmStatus=%ERRORLEVEL%" \
  "del \"%TEMP%\\QMUninst.exe\"" \
  "exit /b %QmStatus%"
status=$?
# Wine's exit codes keep their low byte: 3010 (a restart finishes it) is 194.
check "the third uninstall, README's commands, ends with 3010 while the saver runs (got $status)" \
  test $status -eq 194
check "the copy in the temporary folder ($temp_dir) is gone" \
  test -d "$temp_dir" -a ! -e "$temp_dir/QMUninst.exe"
check "when it returns, the uninstall entry is gone" not has_key "$uninstall_key"
check "when it returns, of the install folder only the physics library in use is left" \
  test "$(cd "$install_dir" 2>/dev/null && find . -type f)" = ./ode-Single.dll
pending=$(reg_value 'HKLM\System\CurrentControlSet\Control\Session Manager' PendingFileRenameOperations)
check "the module, the physics library and the install folder go at the restart ($pending)" \
  grep -qF "$module_win\\0\\0\\??\\$install_win\\ode-Single.dll\\0\\0\\??\\$install_win\\" <<<"$pending"
kill "$saver" 2>/dev/null
wait "$saver" 2>/dev/null
saver=
timeout 60 wineboot -r >>"$out/uninstall.log" 2>&1
check "after the restart the install folder is gone" test ! -e "$install_dir"
check "after the restart the module is gone" test ! -e "$module_file"
check "ScreenSaveActive, which was not set before, is gone" not has_value "$desktop_key" ScreenSaveActive
check "the current screensaver, none before, is unset" not has_value "$desktop_key" SCRNSAVE.EXE

# --- For the installing user only: no administrator's places ---------------------------------
check "the machine-wide key is gone before the user's install" not has_key "$machine_key"
timeout 120 wine "$installer" /S /CurrentUser /ACTIVATE >>"$out/install.log" 2>&1
check "the user's silent install ends with exit code 0" test $? -eq 0
user_module_win="$user_install_win\QuillmarMobiles.scr"
check "the user's install folder ($user_install_dir) holds the module besides the rest" \
  test "$(cd "$user_install_dir" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = \
  "$({ expected_files; echo QuillmarMobiles.scr; } | LC_ALL=C sort)"
check "nothing went into the system folder" test ! -e "$module_file"
check "nothing went into Program Files" test ! -e "$install_dir"
check "no machine-wide value was written" not has_key "$machine_key"
check "no entry under HKLM" not has_key "$uninstall_key"
check "the user's entry runs the user's uninstaller" \
  test "$(reg_value "$user_uninstall_key" UninstallString)" = "\"$user_install_win\\Uninst.exe\""
check "the user's entry's icon is the user's module" \
  test "$(reg_value "$user_uninstall_key" DisplayIcon)" = "$user_module_win"
check "/ACTIVATE made the user's module the current screensaver" \
  test "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$user_module_win"

# Without the machine's DataPath and ODEPath the module finds both beside itself.
xdotool mousemove 500 500
wine "$user_module_win" /s >"$out/user-module.log" 2>&1 &
saver=$!
check "the user's module's /s covers the screen" wait_for_saver
wait_for_picture "$out/user-saver.png"
check "the user's module shows a picture (deviation $deviation, mean $mean)" shows_picture
check "the user's module loaded the physics library beside it" maps_installed_library "$user_install_dir"

# The entry's quiet command, as the tools that remove programs run it, returns when done, with
# the uninstaller's exit code: the saver still runs, so a restart finishes it (3010, 194 under
# Wine).
quiet_command=$(reg_value "$user_uninstall_key" QuietUninstallString)
printf '%s\n' "$quiet_command" >"$out/quiet-command.txt"
timeout 60 wine "$build/bin/command_line_runner.exe" "$(winepath -w "$out/quiet-command.txt")" \
  >>"$out/uninstall.log" 2>&1
status=$?
check "the user's uninstall by the entry's quiet command ends with 3010 while the saver runs (got $status)" \
  test $status -eq 194
check "the quiet command left no copy of the uninstaller" \
  test -d "$temp_dir" -a ! -e "$temp_dir/QuillmarMobilesUninst.exe"
xdotool key a
check "the user's module ends on a key" wait_gone "$saver" 20
kill "$saver" 2>/dev/null
wait "$saver" 2>/dev/null
saver=
timeout 60 wineboot -r >>"$out/uninstall.log" 2>&1
check "after the restart the user's install folder is gone" test ! -e "$user_install_dir"
check "the user's entry is gone" not has_key "$user_uninstall_key"
check "the user's module is no longer the current screensaver" not has_value "$desktop_key" SCRNSAVE.EXE

echo "installer, logs and screenshot in $out"
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
