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
;
; Neither changes anything while the card of the install runs: it is asked to end first, as
; its menu's 退出 ends it (morvane.exe --exit), and when it does not go, the installer or the
; uninstaller says so and stops, silently with exit status 2. So an upgrade never records its
; version over an old card, and an uninstall never leaves a card that nothing can remove.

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
; In the words of the page's own button, each sentence on a line of its own, so that no line
; breaks inside the program's name.
!define MUI_LICENSEPAGE_TEXT_BOTTOM \
    "如果你接受许可证的条款，请点击 [我接受(I)] 继续安装。$\r$\n你必须接受许可证才能安装 Morvane 日历。"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvane.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
; What an uninstall frees is no space it needs: the page's "所需空间" would say 0.0 KB.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.HideSpaceRequired
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; A file that cannot be written stops the installation instead of being passed over.
AllowSkipFiles off

; Whether a program's file can be opened for writing, as it cannot while the program runs.
; Takes the path on the stack, leaves 1 or 0 there.
!macro FileIsFreeFunction un
Function ${un}FileIsFree
    Exch $0
    Push $1
    StrCpy $1 1
    ${If} ${FileExists} $0
        ClearErrors
        FileOpen $0 $0 a
        ${If} ${Errors}
            StrCpy $1 0
        ${Else}
            FileClose $0
        ${EndIf}
    ${EndIf}
    StrCpy $0 $1
    Pop $1
    Exch $0
FunctionEnd
!macroend

; The card of this install, if it runs, is asked to end, and then the programs' files must be
; free: they are a little after the card has gone. Otherwise nothing has been changed, and the
; user is told so.
!macro StopCardFunction un doing
Function ${un}StopCard
    ${If} ${FileExists} "$INSTDIR\morvane.exe"
        ExecWait '"$INSTDIR\morvane.exe" --exit'
    ${EndIf}
    StrCpy $3 0
    ${Do}
        Push "$INSTDIR\morvane.exe"
        Call ${un}FileIsFree
        Pop $1
        Push "$INSTDIR\morvane-lunar.exe"
        Call ${un}FileIsFree
        Pop $2
        ${If} "$1$2" == "11"
            Return
        ${EndIf}
        IntOp $3 $3 + 1
        ${IfThen} $3 >= 20 ${|} ${ExitDo} ${|}
        Sleep 250
    ${Loop}
    Call ${un}StopForTheCard
FunctionEnd

Function ${un}StopForTheCard
    MessageBox MB_OK|MB_ICONSTOP "Morvane 日历的卡片还在运行，没有按要求退出，所以${doing}没有进行，\
        什么也没有改动。$\r$\n$\r$\n请从卡片的图标菜单中选择“退出”，然后再试一次。" /SD IDOK
    SetErrorLevel 2
    Quit
FunctionEnd
!macroend

!insertmacro FileIsFreeFunction ""
!insertmacro FileIsFreeFunction "un."
!insertmacro StopCardFunction "" "安装"
!insertmacro StopCardFunction "un." "卸载"

Section "Morvane" SectionProgram
    SectionIn RO
    Call StopCard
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
    Call un.StopCard
    ; The programs go first: should one still be held, nothing else has gone yet.
    ClearErrors
    Delete "$INSTDIR\morvane.exe"
    Delete "$INSTDIR\morvane-lunar.exe"
    ${If} ${Errors}
        Call un.StopForTheCard
    ${EndIf}
    ; The Run value goes only where it starts this copy: another copy's is not ours.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Morvane"
    ${If} $0 == '"$INSTDIR\morvane.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "Morvane"
    ${EndIf}
    Delete "$SMPROGRAMS\Morvane.lnk"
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

Function un.HideSpaceRequired
    FindWindow $0 "#32770" "" $HWNDPARENT
    GetDlgItem $0 $0 1023  ; the page's space required
    ShowWindow $0 ${SW_HIDE}
FunctionEnd

Function un.onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${UnSectionSettings} ${SF_SELECTED}
    ${EndIf}
FunctionEnd
