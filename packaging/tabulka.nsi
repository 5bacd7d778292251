; The Windows installer of tabulka, for makensis (Debian's nsis). It installs tabulka.exe,
; the README, the licence and both web manuals for the current user, without
; administrator rights, into %LOCALAPPDATA%\Programs\tabulka, or for all users into
; Program Files with /AllUsers or the choice on its first page. Its Start menu entry runs
; tabulka in a console in the user's Documents, which stays open until a key is pressed.
; makensis is given VERSION, EXE (tabulka.exe), SOURCE (the source tree), PAPERS (the
; folder of the web manuals) and OUTFILE.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are not stored, so that every build gives the same installer.
SetDateSave off

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tabulka"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\tabulka.exe"

Name "tabulka"
OutFile "${OUTFILE}"
BrandingText "tabulka ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR tabulka
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh

!insertmacro MULTIUSER_PAGE_INSTALLMODE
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

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "tabulka"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "tabulka ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${EXE}"
  File "${SOURCE}\README.md"
  File "${SOURCE}\LICENSE"
  File "${PAPERS}\tabulka.html"
  File "${PAPERS}\tabulka.cs.html"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; cmd's pause keeps the window open after the run, whatever its status, so that the
  ; listing can be read; the files are then in Documents.
  CreateDirectory "$SMPROGRAMS\tabulka"
  CreateShortcut "$SMPROGRAMS\tabulka\tabulka.lnk" "$SYSDIR\cmd.exe" \
    '/c cd /d "%USERPROFILE%\Documents" && "$INSTDIR\tabulka.exe" & pause' "$INSTDIR\tabulka.exe" 0
  CreateShortcut "$SMPROGRAMS\tabulka\$(ManualEnglish).lnk" "$INSTDIR\tabulka.html"
  CreateShortcut "$SMPROGRAMS\tabulka\$(ManualCzech).lnk" "$INSTDIR\tabulka.cs.html"

  ; Win+R tabulka, and Settings > Apps with an uninstall in the same mode.
  WriteRegStr SHCTX "${APP_PATHS_KEY}" "" "$INSTDIR\tabulka.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "tabulka"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "The tabulka authors"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tabulka.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer made, and nothing else: the tables in Documents stay.
Section "Uninstall"
  Delete "$INSTDIR\tabulka.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\tabulka.html"
  Delete "$INSTDIR\tabulka.cs.html"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The entries' names follow the language the installer ran in.
  RMDir /r "$SMPROGRAMS\tabulka"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
