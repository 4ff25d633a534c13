; The setup program of Kirvano for Windows 10 and 11 (64-bit), made by
; scripts/package-windows:
;   makensis -DVERSION=x.y.z -DSTAGE=<installed folder> -DOUTFILE=<setup.exe> kirvano.nsi
; Installs into Program Files\Kirvano for all users, with a Start-menu entry
; and an uninstaller listed in Windows' programs. /S installs silently.
; Uninstalling leaves the settings file in the user's AppData.

; A 64-bit setup for a 64-bit program: it also runs under a Wine without
; its 32-bit half.
Target amd64-unicode
!include "MUI2.nsh"

!define APPNAME "Kirvano"
!define PUBLISHER "Marbolin"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kirvano"

Name "${APPNAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=1040 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${APPNAME}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "Marbolin"

!define MUI_ICON "${STAGE}/kirvano.ico"
!define MUI_UNICON "${STAGE}/kirvano.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Kirvano"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The shortcut starts the board in the operator's own Documents, where it
    ; may write its report: Program Files is not theirs to write. Windows
    ; expands the variable for whoever starts it.
    StrCpy $OUTDIR "%USERPROFILE%\Documents"
    CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\kirvano.exe" "" "$INSTDIR\kirvano.exe" 0
    SetOutPath "$INSTDIR"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME}"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\kirvano.exe,0"
    WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

; Only what the setup put there: the settings in the user's AppData stay.
Section "Uninstall"
    Delete "$SMPROGRAMS\${APPNAME}.lnk"
    RMDir /r "$INSTDIR\plugins"
    RMDir /r "$INSTDIR\fonts"
    RMDir /r "$INSTDIR\translations"
    RMDir /r "$INSTDIR\suoni_timer"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\kirvano.exe"
    Delete "$INSTDIR\kirvano.ico"
    Delete "$INSTDIR\qt.conf"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
