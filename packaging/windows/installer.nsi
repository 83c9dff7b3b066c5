; The Windows installer, morvane-<version>-setup.exe: for the current user alone, with no
; administrator prompt, into %LOCALAPPDATA%\Programs\Morvane, where the card can write set.ini
; beside itself. makensis is given the files and the version:
;
;   makensis -DTARGET=x86-unicode|amd64-unicode -DVERSION=X.Y.Z -DOUTFILE=...
;            -DPROGRAM=morvane.exe -DLUNAR=morvane-lunar.exe -DLICENCE=LICENSE.txt
;            -DNOTE=说明.txt -DICON=morvane.ico -DHOMEPAGE=https://... -DCOPYRIGHT=... installer.nsi
;
; The installer is of the programs' bitness, so that the 64-bit one runs where Windows runs
; no 32-bit programs.
;
; Silently: setup.exe /S [/AUTOSTART] [/D=folder]; the uninstaller: uninstall.exe /S
; [/REMOVESETTINGS]. set.ini stays unless asked to go, so that an upgrade or a reinstall keeps
; the user's colours.

Target ${TARGET}
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Morvane 日历"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Morvane"
; An upgrade goes where the installed version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2052 "ProductName" "Morvane"
VIAddVersionKey /LANG=2052 "FileDescription" "Morvane 日历 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvane.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section "Morvane" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File "/oname=morvane.exe" "${PROGRAM}"
    File "/oname=morvane-lunar.exe" "${LUNAR}"
    File "/oname=LICENSE.txt" "${LICENCE}"
    File "/oname=说明.txt" "${NOTE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Morvane.lnk" "$INSTDIR\morvane.exe"

    ; Under the user's installed programs, where Windows offers to remove it.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Morvane 日历"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Morvane authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvane.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The program sets the value itself, so that it is the one that --autostart on sets.
Section /o "登录 Windows 时启动卡片" SectionAutostart
    ExecWait '"$INSTDIR\morvane.exe" --autostart on'
SectionEnd

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AUTOSTART" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionAutostart} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

Section "un.Morvane" UnSectionProgram
    SectionIn RO
    ; The Run value goes only where it starts this copy: another copy's is not ours.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Morvane"
    ${If} $0 == '"$INSTDIR\morvane.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "Morvane"
    ${EndIf}
    Delete "$SMPROGRAMS\Morvane.lnk"
    Delete "$INSTDIR\morvane.exe"
    Delete "$INSTDIR\morvane-lunar.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\说明.txt"
    Delete "$INSTDIR\uninstall.exe"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.删除颜色设置 (set.ini)" UnSectionSettings
    Delete "$INSTDIR\set.ini"
SectionEnd

; The folder goes once it is empty: it keeps set.ini unless that was asked to go.
Section "-un.folder"
    RMDir "$INSTDIR"
SectionEnd

Function un.onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${UnSectionSettings} ${SF_SELECTED}
    ${EndIf}
FunctionEnd
