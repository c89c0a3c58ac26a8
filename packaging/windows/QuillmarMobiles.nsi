; The Windows installer of Quillmar Mobiles.
;
; For anyone who uses the computer (administrators only) it puts the screensaver module into
; the 64-bit system folder, where Windows looks for screensavers; the physics library and the
; data files into a folder under Program Files; and the machine-wide values "DataPath" and
; "ODEPath", through which the module finds them. Only for the installing user (no
; administrator rights needed) it puts everything, the module too, into the user's folder of
; programs (%LOCALAPPDATA%\Programs\Quillmar Mobiles), where the module finds its data and
; physics library beside itself, and writes only under HKCU. Either can make the module the
; installing user's current screensaver, and registers an uninstaller in the list of programs
; (HKLM or HKCU).
;
; make_installer.sh builds it; makensis needs these defines:
;   MODULE        the module, QuillmarMobiles.scr
;   ODE_LIBRARY   the physics library, ode-Single.dll
;   CONTENT_LIST  a generated include with the macros QM_INSTALL_CONTENT and
;                 QM_UNINSTALL_CONTENT: the files of the data folder, and their removal
;   VERSION       the product version, three numbers (the project's, as the module states it)
;   MSI_UPGRADE_CODE  the Windows Installer package's upgrade code (make_msi.sh), by which the
;                 installer finds an installation of that package
;   OUT_FILE      the installer to write
;   LICENSES      the folder of the third-party parts' licence texts (packaging/licenses),
;                 installed as the folder "Licenses"
;   ICON          the module's icon (src/shell/windows/QuillmarMobiles.ico), also the
;                 installer's and the uninstaller's
;   TARGET        optional, the installer's own architecture: amd64-unicode by default,
;                 since the module needs a 64-bit Windows anyway; for an x86 installer
;                 the script turns off the file-system redirection around the system
;                 folder and writes the registry's 64-bit view
;
; Command line of the installer:
;   /S         no windows at all
;   /ACTIVATE  with /S: also make it the current screensaver. A silent install leaves the
;              current screensaver alone unless asked, since it is usually not run by the
;              user who will see it. The interactive installer offers it, checked.
;   /AllUsers  for anyone who uses the computer (the default for an administrator)
;   /CurrentUser  only for the installing user (the only choice without administrator rights)
;   The language: the one of Windows' interface where the installer speaks it (Danish, German,
;   English, French, Italian), else English; the interactive installer asks first. It becomes
;   the machine-wide "Language" of the module (the user's own for /CurrentUser when the user
;   has none).
;   /D=FOLDER  the folder for the physics library and the data files (last, not quoted)
; Command line of the uninstaller (Uninst.exe in that folder):
;   /S               no windows at all
;   /REMOVESETTINGS  also remove the per-user settings, which stay otherwise (the
;                    interactive uninstaller offers this as an unchecked component)
;   It copies itself to the temporary folder, starts the copy and returns at once. A copy
;   given "_?=FOLDER" (last, unquoted) works on that folder and returns when done; the
;   entry's QuietUninstallString runs one so.
;   What is in use (the module while it runs, the physics library it has loaded) is removed
;   at the next restart: the interactive uninstaller says so and offers the restart, a
;   silent one ends with exit code 3010 (ERROR_SUCCESS_REBOOT_REQUIRED).
; The installation for anyone and the Windows Installer package (make_msi.sh) own the same
; files and values: each refuses to install over the other.

!macro RequireDefine NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined (make_installer.sh sets it)"
  !endif
!macroend
!insertmacro RequireDefine MODULE
!insertmacro RequireDefine ODE_LIBRARY
!insertmacro RequireDefine CONTENT_LIST
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine OUT_FILE
!insertmacro RequireDefine ICON
!insertmacro RequireDefine LICENSES
!insertmacro RequireDefine MSI_UPGRADE_CODE
!ifndef TARGET
  !define TARGET amd64-unicode
!endif

Target ${TARGET}
Unicode true
SetCompressor /SOLID lzma
ManifestDPIAware true
; "Highest": administrators are asked to raise the installer, other users run it as they are
; and can install only for themselves (MultiUser.nsh).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Quillmar Mobiles"
; The uninstaller finds its mode by the entry that names its folder (un.onInit).
!define MULTIUSER_NOUNINSTALL

!define PRODUCT "Quillmar Mobiles"
!define PUBLISHER "ardyn"
!define MODULE_NAME "QuillmarMobiles.scr"
!define ODE_NAME "ode-Single.dll"
!define UNINSTALLER "Uninst.exe"
; The copy of it that the entry's quiet command runs, in the temporary folder.
!define UNINSTALL_COPY "QuillmarMobilesUninst.exe"
; The module's own key (kSettingsKey in src/data/data_module.h): machine-wide under
; HKLM, the user's options under HKCU.
!define SETTINGS_KEY "Software\ardyn\QuillmarScreensaver"
!define COMPANY_KEY "Software\ardyn"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillmarMobiles"
!define DESKTOP_KEY "Control Panel\Desktop"
; What the installer found of the user's values before it changed them, for the uninstaller
; to put back: "ScreenSaveActive" and "SCRNSAVE.EXE" hold the old values, or "-" where there
; was none.
!define RECORD_KEY "${SETTINGS_KEY}\Installer"

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
; No InstallDir: the folder follows the mode (MultiUser.nsh), unless /D gives one.
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include x64.nsh
!include "${CONTENT_LIST}"

!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
; Shown only when something in use is removed at the next restart: it says so and offers it.
!define MUI_FINISHPAGE_REBOOTLATER_DEFAULT
!define MUI_PAGE_CUSTOMFUNCTION_PRE un.OnlyForRestart
!insertmacro MUI_UNPAGE_FINISH

; English first: the language where Windows speaks none of the five.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_RESERVEFILE_LANGDLL

; The module's name of each language (the options' language list).
LangString QmLanguage ${LANG_ENGLISH} "English"
LangString QmLanguage ${LANG_DANISH} "Dansk"
LangString QmLanguage ${LANG_GERMAN} "Deutsch"
LangString QmLanguage ${LANG_FRENCH} "Français"
LangString QmLanguage ${LANG_ITALIAN} "Italiano"
LangString QmActivate ${LANG_ENGLISH} "Make it the current screensaver"
LangString QmActivate ${LANG_DANISH} "Gør den til den aktuelle pauseskærm"
LangString QmActivate ${LANG_GERMAN} "Als aktuellen Bildschirmschoner festlegen"
LangString QmActivate ${LANG_FRENCH} "En faire l'écran de veille actuel"
LangString QmActivate ${LANG_ITALIAN} "Impostalo come salvaschermo attuale"
LangString QmSettings ${LANG_ENGLISH} "Your settings of ${PRODUCT}"
LangString QmSettings ${LANG_DANISH} "Dine indstillinger af ${PRODUCT}"
LangString QmSettings ${LANG_GERMAN} "Ihre Einstellungen von ${PRODUCT}"
LangString QmSettings ${LANG_FRENCH} "Vos réglages de ${PRODUCT}"
LangString QmSettings ${LANG_ITALIAN} "Le sue impostazioni di ${PRODUCT}"
LangString Qm64Bit ${LANG_ENGLISH} "${PRODUCT} needs a 64-bit Windows."
LangString Qm64Bit ${LANG_DANISH} "${PRODUCT} kræver en 64-bit Windows."
LangString Qm64Bit ${LANG_GERMAN} "${PRODUCT} benötigt ein 64-Bit-Windows."
LangString Qm64Bit ${LANG_FRENCH} "${PRODUCT} nécessite un Windows 64 bits."
LangString Qm64Bit ${LANG_ITALIAN} "${PRODUCT} richiede un Windows a 64 bit."
; $0 is the package's product code.
LangString QmMsiInstalled ${LANG_ENGLISH} "${PRODUCT} is already installed for anyone by its Windows Installer package (MSI). Remove that installation first, in the list of programs or with:$\r$\n$\r$\nmsiexec /x $0"
LangString QmMsiInstalled ${LANG_DANISH} "${PRODUCT} er allerede installeret for alle med sin Windows Installer-pakke (MSI). Fjern først den installation, i listen over programmer eller med:$\r$\n$\r$\nmsiexec /x $0"
LangString QmMsiInstalled ${LANG_GERMAN} "${PRODUCT} ist bereits für alle Benutzer mit seinem Windows Installer-Paket (MSI) installiert. Entfernen Sie zuerst diese Installation, in der Liste der Programme oder mit:$\r$\n$\r$\nmsiexec /x $0"
LangString QmMsiInstalled ${LANG_FRENCH} "${PRODUCT} est déjà installé pour tous les utilisateurs par son paquet Windows Installer (MSI). Supprimez d'abord cette installation, dans la liste des programmes ou avec :$\r$\n$\r$\nmsiexec /x $0"
LangString QmMsiInstalled ${LANG_ITALIAN} "${PRODUCT} è già installato per tutti gli utenti dal suo pacchetto Windows Installer (MSI). Rimuova prima quell'installazione, dall'elenco dei programmi o con:$\r$\n$\r$\nmsiexec /x $0"

; Deletes a file of the installation now, or at the next restart when it is in use.
!macro QmRemoveFile FILE
  Delete /REBOOTOK "${FILE}"
!macroend
; Removes a folder of the installation when it is empty; after something was left for the
; next restart, also at the restart (when it is empty then).
!macro QmRemoveFolder FOLDER
  ${If} ${RebootFlag}
    RMDir /REBOOTOK "${FOLDER}"
  ${Else}
    RMDir "${FOLDER}"
  ${EndIf}
!macroend

; The module's place: the 64-bit system folder. A 32-bit installer reaches it only with the
; file-system redirection off (see SysFolderOff/SysFolderOn).
; For the installing user only, it lies in the install folder: $ModuleFile is the one in use.
!define MODULE_FILE "$SYSDIR\${MODULE_NAME}"
Var ModuleFile
; In the uninstaller: 1 for the installation for anyone, 0 for the user's own.
Var UnForAnyone

!macro SysFolderOff
  ${DisableX64FSRedirection}
!macroend
!macro SysFolderOn
  ${EnableX64FSRedirection}
!macroend

Section "${PRODUCT}" SecProgram
  SectionIn RO
  SetRegView 64
  ; The Windows Installer package's installation owns the same files and values.
  ${If} $MultiUser.InstallMode == "AllUsers"
    System::Call 'msi::MsiEnumRelatedProductsW(w "{${MSI_UPGRADE_CODE}}", i 0, i 0, w .r0) i .r1'
    ${If} $1 == 0
      MessageBox MB_OK|MB_ICONSTOP "$(QmMsiInstalled)" /SD IDOK
      DetailPrint "$(QmMsiInstalled)"
      Abort
    ${EndIf}
  ${EndIf}
  ; The mode is settled by now (the mode page comes before).
  ${If} $MultiUser.InstallMode == "AllUsers"
    StrCpy $ModuleFile "${MODULE_FILE}"
  ${Else}
    StrCpy $ModuleFile "$INSTDIR\${MODULE_NAME}"
  ${EndIf}

  ${If} $MultiUser.InstallMode == "AllUsers"
    !insertmacro SysFolderOff
    SetOutPath "$SYSDIR"
    File "/oname=${MODULE_NAME}" "${MODULE}"
    !insertmacro SysFolderOn
  ${Else}
    SetOutPath "$INSTDIR"
    File "/oname=${MODULE_NAME}" "${MODULE}"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=${ODE_NAME}" "${ODE_LIBRARY}"
  !insertmacro QM_INSTALL_CONTENT
  SetOutPath "$INSTDIR\Licenses"
  File "${LICENSES}/ODE.txt"
  File "${LICENSES}/stb.txt"
  File "${LICENSES}/tinyobjloader.txt"
  File "${LICENSES}/mingw-w64.txt"
  File "${LICENSES}/gcc-runtime.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; Where the module finds its data files and its physics library: both in this folder. The
  ; user's own installation needs no value: the module looks beside itself.
  ; The language of the installation is the module's too: machine-wide, or for the user's own
  ; installation the user's where the user has chosen none.
  ${If} $MultiUser.InstallMode == "AllUsers"
    WriteRegStr HKLM "${SETTINGS_KEY}" "DataPath" "$INSTDIR"
    WriteRegStr HKLM "${SETTINGS_KEY}" "ODEPath" "$INSTDIR"
    WriteRegStr HKLM "${SETTINGS_KEY}" "Language" "$(QmLanguage)"
  ${Else}
    ReadRegStr $0 HKCU "${SETTINGS_KEY}" "Language"
    ${If} $0 == ""
      WriteRegStr HKCU "${SETTINGS_KEY}" "Language" "$(QmLanguage)"
    ${EndIf}
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallerLanguage" $LANGUAGE

  ; SHCTX: HKLM for anyone, HKCU for the installing user (SetShellVarContext of MultiUser.nsh).

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$ModuleFile"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  ; The quiet command returns when the removal is done, as the tools that run it expect: the
  ; uninstaller on its own copies itself away, starts the copy and returns at once; a copy
  ; run on the folder ("_?=", last and unquoted) works in place and returns when done. The
  ; command ends with the copy's exit code (3010 where a restart finishes the removal), kept
  ; across the deletion of the copy by the delayed expansion of /v:on.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$SYSDIR\cmd.exe" /v:on /c copy /y "$INSTDIR\${UNINSTALLER}" "%TEMP%\${UNINSTALL_COPY}" >nul && start "" /wait "%TEMP%\${UNINSTALL_COPY}" /S _?=$INSTDIR& set QmStatus=!ERRORLEVEL!& del "%TEMP%\${UNINSTALL_COPY}"& exit !QmStatus!'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SecProgram} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(QmActivate)" SecActivate
  ; The value before the first install that set it; an install over an earlier one keeps
  ; that record.
  ClearErrors
  ReadRegStr $0 HKCU "${RECORD_KEY}" "ScreenSaveActive"
  ${If} ${Errors}
    ClearErrors
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "ScreenSaveActive"
    ${If} ${Errors}
      StrCpy $0 "-"
    ${EndIf}
    WriteRegStr HKCU "${RECORD_KEY}" "ScreenSaveActive" $0
  ${EndIf}
  ; The screensaver it replaces, unless that is this one already.
  ClearErrors
  ReadRegStr $0 HKCU "${RECORD_KEY}" "SCRNSAVE.EXE"
  ${If} ${Errors}
    ClearErrors
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} ${Errors}
    ${OrIf} $0 == ""
    ${OrIf} $0 == "$ModuleFile"
      StrCpy $0 "-"
    ${EndIf}
    WriteRegStr HKCU "${RECORD_KEY}" "SCRNSAVE.EXE" $0
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$ModuleFile"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  ; SPI_SETSCREENSAVEACTIVE with SPIF_SENDCHANGE: the running session takes it up at once.
  System::Call 'user32::SystemParametersInfo(i 17, i 1, p 0, i 2)'
SectionEnd

Function .onInit
  SetRegView 64
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "$(Qm64Bit)" /SD IDOK
    Abort
  ${EndIf}
  ; Asks for the language, offering Windows' own first (not when silent).
  !insertmacro MUI_LANGDLL_DISPLAY
  ; /D= sets the folder before this; the mode's default must not replace it.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  ${If} ${Silent}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ACTIVATE" $1
    ${If} ${Errors}
      !insertmacro UnselectSection ${SecActivate}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Whether $0 names the installed module, by its long or its short name. Sets $1 to 1 or 0.
Function un.NamesModule
  StrCpy $1 0
  ${If} $0 == ""
    Return
  ${EndIf}
  !insertmacro SysFolderOff
  ${If} $0 == "$ModuleFile"
    StrCpy $1 1
  ${Else}
    GetFullPathName /SHORT $2 "$ModuleFile"
    ${If} $2 != ""
    ${AndIf} $0 == $2
      StrCpy $1 1
    ${EndIf}
  ${EndIf}
  !insertmacro SysFolderOn
FunctionEnd

Section "un.${PRODUCT}" UnSecProgram
  SectionIn RO
  SetRegView 64

  ; The user's current screensaver goes back to the one the installer found only when it is
  ; still this one; so does the "ScreenSaveActive" the installer set with it.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  Call un.NamesModule
  ClearErrors
  ReadRegStr $2 HKCU "${RECORD_KEY}" "ScreenSaveActive"
  ${If} ${Errors}
    StrCpy $2 ""
  ${EndIf}
  ClearErrors
  ReadRegStr $3 HKCU "${RECORD_KEY}" "SCRNSAVE.EXE"
  ${If} ${Errors}
    StrCpy $3 "-"
  ${EndIf}
  ${If} $1 == 1
    ${If} $3 == "-"
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${Else}
      WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $3
    ${EndIf}
    ${If} $2 == "-"
      DeleteRegValue HKCU "${DESKTOP_KEY}" "ScreenSaveActive"
      System::Call 'user32::SystemParametersInfo(i 17, i 0, p 0, i 2)'
    ${ElseIf} $2 != ""
      WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" $2
      ${If} $2 == "1"
        System::Call 'user32::SystemParametersInfo(i 17, i 1, p 0, i 2)'
      ${Else}
        System::Call 'user32::SystemParametersInfo(i 17, i 0, p 0, i 2)'
      ${EndIf}
    ${EndIf}
  ${EndIf}
  DeleteRegKey HKCU "${RECORD_KEY}"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"

  ; What is in use (the module while the saver or its options run, the physics library it
  ; has loaded) goes at the next restart: the reboot flag says so.
  !insertmacro SysFolderOff
  !insertmacro QmRemoveFile "$ModuleFile"
  !insertmacro SysFolderOn

  !insertmacro QmRemoveFile "$INSTDIR\${ODE_NAME}"
  !insertmacro QM_UNINSTALL_CONTENT
  !insertmacro QmRemoveFile "$INSTDIR\Licenses\ODE.txt"
  !insertmacro QmRemoveFile "$INSTDIR\Licenses\stb.txt"
  !insertmacro QmRemoveFile "$INSTDIR\Licenses\tinyobjloader.txt"
  !insertmacro QmRemoveFile "$INSTDIR\Licenses\mingw-w64.txt"
  !insertmacro QmRemoveFile "$INSTDIR\Licenses\gcc-runtime.txt"
  !insertmacro QmRemoveFolder "$INSTDIR\Licenses"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: whatever else the user put there stays.
  !insertmacro QmRemoveFolder "$INSTDIR"

  ; The machine-wide values belong to the installation for anyone; the user's own leaves them
  ; to an installation for anyone that may be there too.
  ${If} $UnForAnyone == 1
    DeleteRegValue HKLM "${SETTINGS_KEY}" "DataPath"
    DeleteRegValue HKLM "${SETTINGS_KEY}" "ODEPath"
    DeleteRegValue HKLM "${SETTINGS_KEY}" "Language"
    DeleteRegKey /ifempty HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "${COMPANY_KEY}"
  ${EndIf}
SectionEnd

Section /o "un.$(QmSettings)" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"
SectionEnd

; The entry in the list of programs goes last: it stays as long as anything of the
; installation does.
Section "-un.Entry"
  SetRegView 64
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; ERROR_SUCCESS_REBOOT_REQUIRED: a restart finishes the removal.
  ${If} ${RebootFlag}
    SetErrorLevel 3010
  ${EndIf}
SectionEnd

Function un.OnlyForRestart
  ${IfNot} ${RebootFlag}
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  ; The installing user's own installation is the one whose entry under HKCU names this
  ; folder; otherwise it is the one for anyone.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $UnForAnyone 0
    SetShellVarContext current
    StrCpy $ModuleFile "$INSTDIR\${MODULE_NAME}"
  ${Else}
    StrCpy $UnForAnyone 1
    SetShellVarContext all
    StrCpy $ModuleFile "${MODULE_FILE}"
  ${EndIf}
  ; The uninstaller speaks the installer's language.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallerLanguage"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
  ; The pages' "Space required": what the installer wrote down as the installation's size.
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "EstimatedSize"
  ${If} $0 != ""
  ${AndIf} $0 > 0
    SectionSetSize ${UnSecProgram} $0
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
