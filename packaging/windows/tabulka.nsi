; The Windows installer of tabulka, for makensis (Debian's nsis). It installs tabulka.exe,
; its launcher, the README, the licence and both web manuals, for the current user into
; %LOCALAPPDATA%\Programs\tabulka, asking nobody for administrator rights, or for all
; users into Program Files with /AllUsers or the choice on its first page, for which it
; starts itself again with administrator rights. /D=FOLDER installs into FOLDER. An
; upgrade takes the mode and folder of the install it finds. Its Start menu entry and
; Win+R run the launcher, which runs tabulka in the user's Documents folder and keeps the
; window open until a key is pressed.
; makensis is given VERSION, EXE (tabulka.exe), LAUNCHER (tabulka-launcher.exe), ICON,
; PAPERS (the folder of README.txt, LICENSE.txt and the web manuals) and OUTFILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are not stored, so that every build gives the same installer.
SetDateSave off
; A manifest of asInvoker: the installer and its uninstaller start with the rights of
; whoever starts them, and ask for more only for all users, by starting themselves again.
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tabulka"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\tabulka.exe"

Name "tabulka"
OutFile "${OUTFILE}"
BrandingText "tabulka ${VERSION}"

!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!include MUI2.nsh

; "all" for all users, "current" for the current user.
Var mode
Var forEveryone

Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for a Windows in any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"

LangString ManualEnglish ${LANG_ENGLISH} "tabulka manual (English)"
LangString ManualCzech ${LANG_ENGLISH} "tabulka manual (Czech)"
LangString ManualEnglish ${LANG_CZECH} "Příručka programu tabulka (anglicky)"
LangString ManualCzech ${LANG_CZECH} "Příručka programu tabulka (česky)"
LangString ModeTitle ${LANG_ENGLISH} "Who is tabulka for?"
LangString ModeTitle ${LANG_CZECH} "Pro koho bude tabulka?"
LangString ModeText ${LANG_ENGLISH} "Install tabulka"
LangString ModeText ${LANG_CZECH} "Nainstalovat tabulku"
LangString ModeCurrent ${LANG_ENGLISH} "just for me (no administrator rights needed)"
LangString ModeCurrent ${LANG_CZECH} "jen pro mě (bez práv správce)"
LangString ModeAll ${LANG_ENGLISH} "for everyone who uses this computer (needs administrator rights)"
LangString ModeAll ${LANG_CZECH} "pro všechny uživatele tohoto počítače (vyžaduje práva správce)"
LangString Refused ${LANG_ENGLISH} "tabulka was not installed for all users: it needs administrator rights."
LangString Refused ${LANG_CZECH} "tabulka nebyla nainstalována pro všechny uživatele: vyžaduje to práva správce."
LangString HasAll ${LANG_ENGLISH} "tabulka is installed for all users already. Upgrade that install (setup.exe /AllUsers) or uninstall it first."
LangString HasAll ${LANG_CZECH} "tabulka už je nainstalována pro všechny uživatele. Aktualizujte tuto instalaci (setup.exe /AllUsers) nebo ji nejprve odinstalujte."
LangString HasCurrent ${LANG_ENGLISH} "tabulka is installed for you alone already. Uninstall that install first, in Settings > Apps."
LangString HasCurrent ${LANG_CZECH} "tabulka už je nainstalována jen pro vás. Tuto instalaci nejprve odinstalujte v Nastavení > Aplikace."
LangString UnRefused ${LANG_ENGLISH} "tabulka was not uninstalled: it is installed for all users, which needs administrator rights."
LangString UnRefused ${LANG_CZECH} "tabulka nebyla odinstalována: je nainstalována pro všechny uživatele, což vyžaduje práva správce."

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "tabulka"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "tabulka ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

; Without administrator rights, starts this installer or uninstaller again with them and
; with its own switches, extra ones and /Elevated before them (/D= and _?= stay last),
; waits for it and ends. A copy so started that still has no such rights, or a refusal,
; says the text refused and ends with status 5, as Windows' "access denied".
!macro Elevate extra refused
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/Elevated" $0
    ${If} ${Errors}
      ExecShellWait "runas" "$EXEPATH" "/Elevated ${extra} $1"
      ${IfNot} ${Errors}
        Quit
      ${EndIf}
    ${EndIf}
    MessageBox MB_ICONSTOP "$(${refused})" /SD IDOK
    SetErrorLevel 5
    Quit
  ${EndIf}
!macroend

; The mode: all users when asked for, or when no mode is asked for and an all-users install
; is found; the current user otherwise.
Function .onInit
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $0
  ${IfNot} ${Errors}
    StrCpy $mode "all"
    Goto chosen
  ${EndIf}
  StrCpy $mode "current"
  ${GetOptions} $1 "/CurrentUser" $0
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${Errors}
  ${AndIf} $2 != ""
    StrCpy $mode "all"
  ${EndIf}
  chosen:
  Call UseMode
FunctionEnd

; Sets the shell folders and registry hive of $mode and the folder: the one that /D= gave,
; or else the recorded one of an install in that mode, or else the mode's default. An
; install in the other mode stops it, so that nobody has two; for all users it first starts
; itself with administrator rights.
Function UseMode
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $mode == "all"
    ${If} $3 != ""
      MessageBox MB_ICONSTOP "$(HasCurrent)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    !insertmacro Elevate "/AllUsers" Refused
    SetShellVarContext all
    StrCpy $3 $2
    StrCpy $4 "$PROGRAMFILES64\tabulka"
  ${Else}
    ${If} $2 != ""
      MessageBox MB_ICONSTOP "$(HasAll)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    SetShellVarContext current
    StrCpy $4 "$LOCALAPPDATA\Programs\tabulka"
  ${EndIf}
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $3
  ${EndIf}
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $4
  ${EndIf}
FunctionEnd

Function ModePage
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" ""
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 12u "$(ModeText)"
  Pop $0
  ${NSD_CreateRadioButton} 10u 20u 100% 12u "$(ModeCurrent)"
  Pop $0
  ${NSD_CreateRadioButton} 10u 36u 100% 12u "$(ModeAll)"
  Pop $forEveryone
  ${If} $mode == "all"
    ${NSD_Check} $forEveryone
  ${Else}
    ${NSD_Check} $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

; Another mode than the one preset takes that mode's folder, unless /D= gave one; for all
; users the installer starts again with administrator rights, on this page.
Function ModePageLeave
  ${NSD_GetState} $forEveryone $0
  StrCpy $1 "current"
  ${If} $0 == ${BST_CHECKED}
    StrCpy $1 "all"
  ${EndIf}
  ${If} $1 != $mode
    StrCpy $mode $1
    ${GetParameters} $2
    ClearErrors
    ${GetOptions} $2 "/D=" $0
    ${If} ${Errors}
      StrCpy $INSTDIR ""
    ${EndIf}
    Call UseMode
  ${EndIf}
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${EXE}"
  File "${LAUNCHER}"
  File "${PAPERS}\README.txt"
  File "${PAPERS}\LICENSE.txt"
  File "${PAPERS}\tabulka.html"
  File "${PAPERS}\tabulka.cs.html"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; One set of entries, in the language of this install: those of an earlier one go.
  RMDir /r "$SMPROGRAMS\tabulka"
  CreateDirectory "$SMPROGRAMS\tabulka"
  CreateShortcut "$SMPROGRAMS\tabulka\tabulka.lnk" "$INSTDIR\tabulka-launcher.exe" "" "$INSTDIR\tabulka.exe" 0
  CreateShortcut "$SMPROGRAMS\tabulka\$(ManualEnglish).lnk" "$INSTDIR\tabulka.html"
  CreateShortcut "$SMPROGRAMS\tabulka\$(ManualCzech).lnk" "$INSTDIR\tabulka.cs.html"

  ; Win+R tabulka runs the launcher too, and Settings > Apps lists the install, whose
  ; uninstaller finds its mode from where it lies.
  WriteRegStr SHCTX "${APP_PATHS_KEY}" "" "$INSTDIR\tabulka-launcher.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "tabulka"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The tabulka authors"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tabulka.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller's mode is the one whose record names its folder: for all users it
; first starts itself with administrator rights.
Function un.onInit
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 == $INSTDIR
    !insertmacro Elevate "" UnRefused
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Removes what the installer made, and nothing else: the tables in Documents stay.
Section "Uninstall"
  Delete "$INSTDIR\tabulka.exe"
  Delete "$INSTDIR\tabulka-launcher.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\tabulka.html"
  Delete "$INSTDIR\tabulka.cs.html"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The entries' names follow the language of the install that made them.
  RMDir /r "$SMPROGRAMS\tabulka"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
