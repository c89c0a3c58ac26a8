#!/usr/bin/env bash
# Builds the Windows Installer package (MSI) with wixl (Debian package wixl, of msitools) from
# a Windows build tree: the same files, machine-wide values and entry in the list of programs
# as the NSIS installer's installation for anyone, for deployment by an administrator.
#   make_msi.sh BUILD_DIR OUT_FILE
# Public properties:
#   ACTIVATE=1   also makes it the installing user's current screensaver; the removal puts
#                the screensaver it replaced ("SCRNSAVE.EXE") and "ScreenSaveActive" back as
#                it found them, as long as the module is still the current screensaver then
#                (as the NSIS uninstaller does)
#   LANGUAGE=da|de|en|fr|it   the module's machine-wide "Language"; without it none is
#                written and the module follows Windows' display language. Our own texts in
#                the package (the entry's comments, its messages) follow it too, else the
#                user's language where it is one of the five, else English.
# The NSIS installer's installation for anyone owns the same files and values: the package
# refuses to install over it, naming its uninstaller.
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
from xml.sax.saxutils import escape, quoteattr

root, work, version = sys.argv[1:4]
# Fixed: every version of the package upgrades the one before it and is found by it.
UPGRADE = "6B1F3C2E-8A47-4E0B-9C5D-2F6A1B7E4D90"
# Each component's GUID is derived from its place, so a rebuilt package keeps them.
NS = uuid.UUID(UPGRADE)


def guid(place):
    return str(uuid.uuid5(NS, place)).upper()


# One product code per version: two packages of the same version are one product to Windows
# Installer (the second finds the first installed), a new version upgrades the one before.
PRODUCT = guid("product/" + version)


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

module_file = ident("F", "system/QuillmarMobiles.scr")

settings = "Software\\ardyn\\QuillmarScreensaver"
desktop = "Control Panel\\Desktop"
# What an install with ACTIVATE=1 found of the user's "ScreenSaveActive", for the removal to put
# back: the old value, or "-" where there was none (the NSIS installer's record, in the same
# place).
record = settings + "\\Installer"
# The NSIS installer's entry of its installation for anyone.
nsis_entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuillmarMobiles"

# The languages: the code of the property LANGUAGE, the module's name of it (the options'
# language list, as the NSIS installer writes it), the primary language of its Windows language
# identifiers with the sublanguages Windows knows, and our texts.
LANGUAGES = [
    ("en", "English", 0x09, 0, {
        "comments": "A 3D screensaver: a mobile on threads, moved by the wind",
        "downgrade": "A later version of Quillmar Mobiles is installed.",
        "language": "LANGUAGE must be one of da, de, en, fr, it.",
        "nsis": "Quillmar Mobiles is already installed for anyone by its setup program in "
                "[QMNSISINSTALLED]. Remove that installation first, in the list of programs or "
                "with \"[QMNSISFOLDER]Uninst.exe\".",
    }),
    ("da", "Dansk", 0x06, 1, {
        "comments": "En 3D-pauseskærm: en uro i tråde, bevæget af vinden",
        "downgrade": "En nyere version af Quillmar Mobiles er allerede installeret.",
        "language": "LANGUAGE skal være da, de, en, fr eller it.",
        "nsis": "Quillmar Mobiles er allerede installeret for alle med sit installationsprogram "
                "i [QMNSISINSTALLED]. Fjern først den installation, i listen over programmer "
                "eller med \"[QMNSISFOLDER]Uninst.exe\".",
    }),
    ("de", "Deutsch", 0x07, 5, {
        "comments": "Ein 3D-Bildschirmschoner: ein Mobile an Fäden, vom Wind bewegt",
        "downgrade": "Eine neuere Version von Quillmar Mobiles ist bereits installiert.",
        "language": "LANGUAGE muss da, de, en, fr oder it sein.",
        "nsis": "Quillmar Mobiles ist bereits für alle Benutzer mit seinem Setup-Programm in "
                "[QMNSISINSTALLED] installiert. Entfernen Sie zuerst diese Installation, in der "
                "Liste der Programme oder mit \"[QMNSISFOLDER]Uninst.exe\".",
    }),
    ("fr", "Français", 0x0C, 15, {
        "comments": "Un écran de veille en 3D : un mobile suspendu à des fils, animé par le vent",
        "downgrade": "Une version plus récente de Quillmar Mobiles est déjà installée.",
        "language": "LANGUAGE doit valoir da, de, en, fr ou it.",
        "nsis": "Quillmar Mobiles est déjà installé pour tous les utilisateurs par son programme "
                "d'installation dans [QMNSISINSTALLED]. Supprimez d'abord cette installation, dans "
                "la liste des programmes ou avec \"[QMNSISFOLDER]Uninst.exe\".",
    }),
    ("it", "Italiano", 0x10, 2, {
        "comments": "Un salvaschermo 3D: un mobile appeso a fili, mosso dal vento",
        "downgrade": "È già installata una versione più recente di Quillmar Mobiles.",
        "language": "LANGUAGE deve essere da, de, en, fr o it.",
        "nsis": "Quillmar Mobiles è già installato per tutti gli utenti dal suo programma di "
                "installazione in [QMNSISINSTALLED]. Rimuova prima quell'installazione, dall'elenco "
                "dei programmi o con \"[QMNSISFOLDER]Uninst.exe\".",
    }),
]
english_texts = LANGUAGES[0][4]
# The property that holds each text (English, the first language, is its value by default).
TEXT_PROPERTIES = {"comments": "ARPCOMMENTS", "downgrade": "QMDOWNGRADETEXT",
                   "language": "QMLANGUAGETEXT", "nsis": "QMNSISTEXT"}

# Immediate actions that set properties, in order: (id, property, value, condition). They run
# before the launch conditions (which show the texts) in both sequences.
settings_actions = []
for code, name, primary, sublanguages, texts in LANGUAGES:
    settings_actions.append((f"QmLanguage_{code}", "QMLANGUAGENAME", name,
                             f'LANGUAGE ~= "{code}"'))
    settings_actions.append((f"QmTexts_{code}", "QMTEXTS", code, f'LANGUAGE ~= "{code}"'))
# Without a LANGUAGE of the five, the user's language where it is one of them. A condition
# holds at most 255 characters: the identifiers go into as many actions as they need.
for code, name, primary, sublanguages, texts in LANGUAGES:
    ids = [f"UserLanguageID = {(sub << 10) | primary}" for sub in range(1, sublanguages + 1)]
    part = 0
    while ids:
        taken = []
        while ids and len(" OR ".join(taken + ids[:1])) < 200:
            taken.append(ids.pop(0))
        settings_actions.append((f"QmTexts_{code}_{part}", "QMTEXTS", code,
                                 f"NOT QMLANGUAGENAME AND ({' OR '.join(taken)})"))
        part += 1
# The NSIS installer's folder, with the separator at its end as folder properties have it.
settings_actions.append(("QmNsisFolder", "QMNSISFOLDER", "[QMNSISINSTALLED]\\", "QMNSISINSTALLED"))
for code, name, primary, sublanguages, texts in LANGUAGES[1:]:
    for key, value in texts.items():
        settings_actions.append((f"QmText{key.capitalize()}_{code}", TEXT_PROPERTIES[key], value,
                                 f'QMTEXTS = "{code}"'))
# The text that names the installer's folder takes it when set, in English too.
settings_actions.append(("QmTextNsis_en", "QMNSISTEXT", english_texts["nsis"],
                         'QMNSISINSTALLED AND (NOT QMTEXTS OR QMTEXTS = "en")'))
# The record of "ScreenSaveActive": the one an earlier install made, else what is there now.
settings_actions.append(("QmRecordFound", "QMRECORD", "[QMFOUNDACTIVE]", "QMFOUNDACTIVE"))
settings_actions.append(("QmRecordKept", "QMRECORD", "[QMRECORDEDACTIVE]", "QMRECORDEDACTIVE"))


def set_property(action):
    action_id, prop, value, _ = action
    return f'    <CustomAction Id="{action_id}" Property="{prop}" Value={quoteattr(value)}/>\n'


def scheduled(actions, first):
    """The actions in their order from sequence number first on (wixl's After and Before do
    not order a chain of custom actions)."""
    return "".join(f'      <Custom Action="{action[0]}" Sequence="{first + i}">'
                   f'{escape(action[-1])}</Custom>\n' for i, action in enumerate(actions))


# At the removal of the feature Activate (not when a later version replaces this one), where
# the installing user's record of it is, and when the current screensaver is still the
# module, by its long or its short name: it is unset, and "ScreenSaveActive" goes back to the
# record. reg.exe does it, in the user's own context. (Wine knows no installed state of a
# feature, "!Activate": the record stands for it.)
removing = '&Activate = 2 AND NOT UPGRADINGPRODUCTCODE AND QMRECORDEDACTIVE AND QMSTILLOURS'
reg = f'"HKCU\\{desktop}"'
removal_actions = [
    ("QmUnsetSaver", f"delete {reg} /v SCRNSAVE.EXE /f",
     removing + ' AND (NOT QMRECORDEDSAVER OR QMRECORDEDSAVER = "-")'),
    ("QmPutBackSaver",
     f"add {reg} /v SCRNSAVE.EXE /t REG_SZ /d \"[QMRECORDEDSAVER]\" /f",
     removing + ' AND QMRECORDEDSAVER AND QMRECORDEDSAVER <> "-"'),
    ("QmRemoveActive", f"delete {reg} /v ScreenSaveActive /f",
     removing + ' AND QMRECORDEDACTIVE = "-"'),
    ("QmPutBackActive", f"add {reg} /v ScreenSaveActive /t REG_SZ /d \"[QMRECORDEDACTIVE]\" /f",
     removing + ' AND QMRECORDEDACTIVE <> "-"'),
]
# The module's names, known once the costs are: the current screensaver is compared with them.
module_actions = [
    ("QmModuleLong", "QMMODULELONG", f"[#{module_file}]", ""),
    ("QmModuleShort", "QMMODULESHORT", f"[!{module_file}]", ""),
    ("QmStillOurs", "QMSTILLOURS", "1",
     "QMCURRENTSAVER AND (QMCURRENTSAVER ~= QMMODULELONG OR QMCURRENTSAVER ~= QMMODULESHORT)"),
    ("QmRegTool", "QMREGTOOL", "[System64Folder]reg.exe", ""),
    # The record of the screensaver it replaces: the one an earlier install made, else the
    # current one unless that is the module already.
    ("QmRecordSaverFound", "QMRECORDSAVER", "[QMCURRENTSAVER]",
     "QMCURRENTSAVER AND NOT QMSTILLOURS"),
    ("QmRecordSaverKept", "QMRECORDSAVER", "[QMRECORDEDSAVER]", "QMRECORDEDSAVER"),
]

actions_xml = "".join(set_property(a) for a in settings_actions + module_actions)
actions_xml += "".join(
    f'    <CustomAction Id="{action_id}" Property="QMREGTOOL" ExeCommand={quoteattr(command)}\n'
    f'                  Execute="deferred" Impersonate="yes" Return="ignore"/>\n'
    for action_id, command, _ in removal_actions)


def search(prop, root, key, name):
    return (f'    <Property Id="{prop}">\n'
            f'      <RegistrySearch Id="{prop}_Search" Root="{root}" Key={quoteattr(key)}'
            f' Name="{name}" Type="raw" Win64="yes"/>\n'
            f'    </Property>\n')


# The property actions run between the searches (50) and the launch conditions (100), the
# module's names after the costs (1000), the removal's right after the registry's (2600).
assert len(settings_actions) < 49 and len(removal_actions) < 100
english = LANGUAGES[0][4]
print(f'''<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{PRODUCT}" Name="Quillmar Mobiles" Language="1033" Version="{version}"
           Manufacturer="ardyn" UpgradeCode="{UPGRADE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Quillmar Mobiles {version}" Manufacturer="ardyn"/>
    <Media Id="1" Cabinet="QuillmarMobiles.cab" EmbedCab="yes"/>
    <MajorUpgrade DowngradeErrorMessage="[QMDOWNGRADETEXT]"/>
    <Icon Id="QuillmarMobiles.ico" SourceFile="QuillmarMobiles.ico"/>
    <Property Id="ARPPRODUCTICON" Value="QuillmarMobiles.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <Property Id="ARPCOMMENTS" Value={quoteattr(english["comments"])}/>
    <Property Id="QMDOWNGRADETEXT" Value={quoteattr(english["downgrade"])}/>
    <Property Id="QMLANGUAGETEXT" Value={quoteattr(english["language"])}/>
    <Property Id="QMRECORD" Value="-"/>
    <Property Id="QMRECORDSAVER" Value="-"/>
    <Property Id="QMNSISTEXT" Value={quoteattr(english["nsis"])}/>
{search("QMFOUNDACTIVE", "HKCU", desktop, "ScreenSaveActive")}\
{search("QMRECORDEDACTIVE", "HKCU", record, "ScreenSaveActive")}\
{search("QMCURRENTSAVER", "HKCU", desktop, "SCRNSAVE.EXE")}\
{search("QMRECORDEDSAVER", "HKCU", record, "SCRNSAVE.EXE")}\
{search("QMNSISINSTALLED", "HKLM", nsis_entry, "InstallLocation")}\
{search("QMLANGUAGEWRITTEN", "HKLM", record, "Language")}\
    <!-- A LANGUAGE that names none of the five stops the install; a removal goes on. -->
    <Condition Message="[QMLANGUAGETEXT]">Installed OR NOT LANGUAGE OR QMLANGUAGENAME</Condition>
    <!-- The NSIS installer's installation for anyone owns the same files and values. -->
    <Condition Message="[QMNSISTEXT]">Installed OR NOT QMNSISINSTALLED</Condition>
{actions_xml}\
    <InstallUISequence>
{scheduled(settings_actions, 51)}\
    </InstallUISequence>
    <InstallExecuteSequence>
{scheduled(settings_actions, 51)}\
{scheduled(module_actions, 1001)}\
{scheduled(removal_actions, 2601)}\
    </InstallExecuteSequence>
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
          <!-- Only with LANGUAGE (the condition added below); the copy in the record tells
               the removal that it was written. -->
          <Component Id="Language" Guid="{guid("registry/language")}" Win64="yes">
            <RegistryValue Root="HKLM" Key="{settings}" Name="Language" Type="string"
                           Value="[QMLANGUAGENAME]"/>
            <RegistryValue Root="HKLM" Key="{record}" Name="Language" Type="string"
                           Value="[QMLANGUAGENAME]" KeyPath="yes"/>
          </Component>
          <Component Id="ActivateRecord" Guid="{guid("registry/activate-record")}" Win64="yes">
            <RegistryValue Root="HKCU" Key="{record}" Name="ScreenSaveActive" Type="string"
                           Value="[QMRECORD]" KeyPath="yes"/>
            <RegistryValue Root="HKCU" Key="{record}" Name="SCRNSAVE.EXE" Type="string"
                           Value="[QMRECORDSAVER]"/>
          </Component>
          <!-- Not registered (no GUID): the installer never removes these values itself;
               the removal's own actions above put them back. -->
          <Component Id="Activate" Guid="" Win64="yes">
            <RegistryValue Root="HKCU" Key="{desktop}" Name="SCRNSAVE.EXE"
                           Type="string" Value="[#{module_file}]" KeyPath="yes"/>
            <RegistryValue Root="HKCU" Key="{desktop}" Name="ScreenSaveActive"
                           Type="string" Value="1"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Complete" Level="1">
''' + "".join(f'      <ComponentRef Id="{c}"/>\n' for c in components) +
'''      <ComponentRef Id="MachineValues"/>
      <ComponentRef Id="Language"/>
    </Feature>
    <!-- Off unless ACTIVATE=1 (the Condition row added below): the current screensaver of
         the installing user. -->
    <Feature Id="Activate" Level="1000">
      <ComponentRef Id="ActivateRecord"/>
      <ComponentRef Id="Activate"/>
    </Feature>
  </Product>
</Wix>''')
PY
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
(cd "$work" && wixl -a x64 -o "$out" QuillmarMobiles.wxs) || fail "wixl failed"
[ -f "$out" ] || fail "wixl wrote no $out"
# wixl writes no feature or component conditions and no code page: they go in afterwards. The
# feature "Activate" is on (level 1) when ACTIVATE is 1; the component "Language" is installed
# when LANGUAGE names one of the languages, and at the removal of one that wrote it (a
# component whose condition fails then stays behind, one that was not installed would take a
# Language of others with it); the texts are Western European (code page 1252).
printf 'Feature_\tLevel\tCondition\ns38\ti2\tS255\nCondition\tFeature_\tLevel\nActivate\t1\tACTIVATE = "1"\n' \
  >"$work/Condition.idt"
printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$out" -i "$work/Condition.idt" -i "$work/_ForceCodepage.idt" \
  -q "UPDATE \`Component\` SET \`Condition\` = 'QMLANGUAGENAME OR (REMOVE ~= \"ALL\" AND QMLANGUAGEWRITTEN)' WHERE \`Component\` = 'Language'" ||
  fail "adding the conditions and the code page failed"
echo "msi $out ($(du -h "$out" | cut -f1))"
