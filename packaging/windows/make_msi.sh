#!/usr/bin/env bash
# Builds the Windows Installer package (MSI) with wixl (Debian package wixl, of msitools) from
# a Windows build tree: the same files, machine-wide values and entry in the list of programs
# as the NSIS installer's installation for anyone, for deployment by an administrator.
#   make_msi.sh BUILD_DIR OUT_FILE
# Public property ACTIVATE=1 also makes it the installing user's current screensaver.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=packaging/windows/package_inputs.sh
. "$here/package_inputs.sh"

command -v wixl >/dev/null 2>&1 || fail "wixl not found; install it (Debian package wixl)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The shipped binaries without their debug information, as in the NSIS installer.
strip_tool=$(command -v x86_64-w64-mingw32-strip || true)
if [ -n "$strip_tool" ]; then
  "$strip_tool" -o "$work/QuillmarMobiles.scr" "$module" || fail "stripping $module failed"
  "$strip_tool" -o "$work/ode-Single.dll" "$library" || fail "stripping $library failed"
else
  cp "$module" "$library" "$work/"
fi

# wixl takes sources relative to the source's folder only: the files to ship are linked there.
ln -s "$root/content" "$work/content"
ln -s "$root/packaging/licenses" "$work/licenses"
ln -s "$root/src/shell/windows/QuillmarMobiles.ico" "$work/QuillmarMobiles.ico"
python3 - "$root" "$work" "$version" >"$work/QuillmarMobiles.wxs" <<'PY' || fail "writing the package's source failed"
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

root, work, version = sys.argv[1:4]
# Fixed: every version of the package upgrades the one before it and is found by it.
UPGRADE = "6B1F3C2E-8A47-4E0B-9C5D-2F6A1B7E4D90"
# Each component's GUID is derived from its place, so a rebuilt package keeps them.
NS = uuid.UUID(UPGRADE)


def guid(place):
    return str(uuid.uuid5(NS, place)).upper()


def ident(prefix, place):
    return prefix + "_" + uuid.uuid5(NS, place).hex[:24]


components = []


def file_component(place, source, indent):
    cid = ident("C", place)
    components.append(cid)
    return (f'{indent}<Component Id="{cid}" Guid="{guid(place)}" Win64="yes">\n'
            f'{indent}  <File Id="{ident("F", place)}" Name={quoteattr(os.path.basename(place))} '
            f'Source={quoteattr(source)} KeyPath="yes"/>\n'
            f'{indent}</Component>\n')


def folder(source, place, indent):
    """The files and folders below source (relative to work), installed at place (relative
    to the install folder)."""
    text = ""
    for name in sorted(os.listdir(os.path.join(work, source))):
        full = f"{source}/{name}"
        sub = f"{place}/{name}" if place else name
        if os.path.isdir(os.path.join(work, full)):
            text += f'{indent}<Directory Id="{ident("D", sub)}" Name={quoteattr(name)}>\n'
            text += folder(full, sub, indent + "  ")
            text += f"{indent}</Directory>\n"
        else:
            text += file_component(sub, full, indent)
    return text


body = folder("content", "", "          ")
body += '          <Directory Id="LICENSES" Name="Licenses">\n'
body += folder("licenses", "Licenses", "            ")
body += "          </Directory>\n"
body += file_component("ode-Single.dll", "ode-Single.dll", "          ")
module = file_component("system/QuillmarMobiles.scr", "QuillmarMobiles.scr", "        ")

settings = "Software\\ardyn\\QuillmarScreensaver"
print(f'''<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Quillmar Mobiles" Language="1033" Version="{version}"
           Manufacturer="ardyn" UpgradeCode="{UPGRADE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Quillmar Mobiles {version}" Manufacturer="ardyn"/>
    <Media Id="1" Cabinet="QuillmarMobiles.cab" EmbedCab="yes"/>
    <MajorUpgrade DowngradeErrorMessage="A later version of Quillmar Mobiles is installed."/>
    <Icon Id="QuillmarMobiles.ico" SourceFile="QuillmarMobiles.ico"/>
    <Property Id="ARPPRODUCTICON" Value="QuillmarMobiles.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="System64Folder">
{module}      </Directory>
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Quillmar Mobiles">
{body}          <Component Id="MachineValues" Guid="{guid("registry/machine")}" Win64="yes">
            <RegistryValue Root="HKLM" Key="{settings}" Name="DataPath" Type="string"
                           Value="[INSTALLDIR]" KeyPath="yes"/>
            <RegistryValue Root="HKLM" Key="{settings}" Name="ODEPath" Type="string"
                           Value="[INSTALLDIR]"/>
          </Component>
          <Component Id="Activate" Guid="{guid("registry/activate")}" Win64="yes">
            <RegistryValue Root="HKCU" Key="Control Panel\\Desktop" Name="SCRNSAVE.EXE"
                           Type="string" Value="[System64Folder]QuillmarMobiles.scr" KeyPath="yes"/>
            <RegistryValue Root="HKCU" Key="Control Panel\\Desktop" Name="ScreenSaveActive"
                           Type="string" Value="1"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Complete" Level="1">
''' + "".join(f'      <ComponentRef Id="{c}"/>\n' for c in components) +
'''      <ComponentRef Id="MachineValues"/>
    </Feature>
    <!-- Off unless ACTIVATE=1 (the Condition row added below): the current screensaver of
         the installing user. -->
    <Feature Id="Activate" Level="1000">
      <ComponentRef Id="Activate"/>
    </Feature>
  </Product>
</Wix>''')
PY
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
(cd "$work" && wixl -a x64 -o "$out" QuillmarMobiles.wxs) || fail "wixl failed"
[ -f "$out" ] || fail "wixl wrote no $out"
# wixl writes no feature conditions: the row that turns the feature "Activate" on (level 1)
# when ACTIVATE is 1 goes into the Condition table afterwards.
printf 'Feature_\tLevel\tCondition\ns38\ti2\tS255\nCondition\tFeature_\tLevel\nActivate\t1\tACTIVATE = "1"\n' \
  >"$work/Condition.idt"
msibuild "$out" -i "$work/Condition.idt" || fail "adding the condition of the feature Activate failed"
echo "msi $out ($(du -h "$out" | cut -f1))"
