; The Windows installer of tabulka, for makensis of NSIS 3.12 or later
; (cmake/nsis.cmake). It installs tabulka.exe, its launcher, the README, the licence and
; both web manuals, for the current user into %LOCALAPPDATA%\Programs\tabulka, asking
; nobody for administrator rights, or for all users into Program Files with /AllUsers or
; the choice on its first page, for which it starts itself again with administrator
; rights and waits for that copy, whose status it ends with. /D=FOLDER installs into
; FOLDER. An upgrade takes the mode and folder of the install it finds, and stops while
; tabulka runs, leaving the old install as it was. Its exit statuses are named below.
; tests/installer/check makes test builds of it (-DUAC_STANDIN, -DTEST_ANSWERS,
; -DTEST_PAUSE), whose hooks are in test-builds.nsh. Its Start menu entry and Win+R run
; the launcher, which runs tabulka in the user's Documents folder and keeps the window
; open until a key is pressed.
; makensis is given VERSION, EXE (tabulka.exe), LAUNCHER (tabulka-launcher.exe), ICON,
; PAPERS (the folder of README.txt, LICENSE.txt and the web manuals) and OUTFILE.

;--------------------------------
; General

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times are not stored, so that every build gives the same installer.
SetDateSave off
; A manifest of asInvoker: the installer and its uninstaller start with the rights of
; whoever starts them, and ask for more only for all users, by starting themselves again.
RequestExecutionLevel user
; Drawn at the screen's own scale, not stretched from 96 DPI, on a Windows scaled to 125 %
; or more: the pages' layout scales with their fonts.
ManifestDPIAware true

;--------------------------------
; Exit statuses

; The exit statuses beside 0 (installed or uninstalled) and 1 (cancelled on a page).
!define STATUS_OTHER_MODE 3 ; tabulka is installed in the other mode
!define STATUS_REFUSED 4 ; administrator rights were refused at Windows' prompt
!define STATUS_NO_RIGHTS 5 ; the copy with administrator rights did not start or has none,
                           ; or the uninstaller's folder holds no install of it
!define STATUS_RUNNING 6 ; tabulka runs, so that its programs cannot be replaced
!define STATUS_BAD_FOLDER 7 ; the folder that /D= gives cannot be made
!define STATUS_UNWRITABLE 8 ; the install's files cannot be written in its folder, or
                            ; removed from it

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tabulka"
!define APP_PATHS_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\tabulka.exe"

;--------------------------------
; Names, pages and languages

Name "tabulka"
OutFile "${OUTFILE}"
BrandingText "tabulka ${VERSION}"

; MultiUser.nsh is not used: it refuses a page that offers both modes unless the
; execution level is admin, and answers /AllUsers without rights with a box of its own.
!include FileFunc.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include WinCore.nsh
!include WordFunc.nsh
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!include MUI2.nsh

; "all" for all users, "current" for the current user.
Var mode
Var forEveryone
; The folder that /D= gave, or empty.
Var given

Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_SHOW DirectoryShow
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for a Windows in any other language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"

; The installer's own words, a file for each language, under the same names.
!include "english.nsh"
!include "czech.nsh"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "tabulka"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (c) 2026 The tabulka authors"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "tabulka ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

;--------------------------------
; Refusals and administrator rights

; A refusal: the box that says text, also in a silent run, and the end with status.
!macro Refuse text status
  MessageBox MB_ICONSTOP "$(${text})" /SD IDOK
  SetErrorLevel ${status}
  Quit
!macroend

; "yes" in the copy that this installer or uninstaller started with /Elevated for
; administrator rights, which .onInit and un.onInit find first.
Var elevated
!macro FindElevated
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/Elevated" $0
  StrCpy $elevated "yes"
  ${If} ${Errors}
    StrCpy $elevated ""
  ${EndIf}
!macroend

; The verb that asks Windows for administrator rights.
!define ELEVATE_VERB "runas"

;--------------------------------
; Test builds

; The call for rights, whose SHELLEXECUTEINFOW is at $2: the process in $3, or 0, and
; Windows' error in $1; AskForRights makes it.
!macro CallForRights
  System::Call 'shell32::ShellExecuteExW(p r2) i .r3 ?e'
  Pop $1
!macroend

; tests/installer/check builds this script with -DUAC_STANDIN, -DTEST_ANSWERS or
; -DTEST_PAUSE, which include test-builds.nsh, whose header says what each does; every
; other build has these hooks, at the points where the test builds act, empty.
!ifdef UAC_STANDIN | TEST_ANSWERS | TEST_PAUSE
  !include "test-builds.nsh"
!else
  !macro TestRights
  !macroend
  !macro AskForRights
    !insertmacro CallForRights
  !macroend
  !macro TestAnswer
  !macroend
  !macro BeforeCopy
  !macroend
!endif

;--------------------------------
; Administrator rights

; Whether this copy has administrator rights ($0 "Admin"). Windows' UAC gives an
; administrator's programs a token without them until they are started with the verb
; ELEVATE_VERB.
!macro HasRights
  UserInfo::GetAccountType
  Pop $0
  !insertmacro TestRights
!macroend

; Starts this program again with administrator rights, from the temporary folder (a
; program's current folder cannot be removed, and it may be the install's), with the
; parameters given, and waits for it: $0 is its status, or empty when it did not start,
; with Windows' error in $1 (ERROR_CANCELLED when the user refused the prompt). ExecShellWait would
; not give the status: ShellExecuteExW returns the process, which SEE_MASK_NOCLOSEPROCESS
; (0x40) keeps open. The System plug-in aligns no member, so SHELLEXECUTEINFOW, 112 bytes
; on 64-bit Windows, has its padding after nShow and after dwHotKey written out.
!macro RunElevated parameters
  StrCpy $0 ""
  System::Call '*(i 112, i 0x40, p $HWNDPARENT, w "${ELEVATE_VERB}", w "$EXEPATH", w "${parameters}", w "$TEMP", i ${SW_SHOWNORMAL}, i 0, p 0, p 0, p 0, p 0, i 0, i 0, p 0, p 0) p .r2'
  !insertmacro AskForRights
  ${If} $3 != 0
    ; One installer window at a time: this one would answer no message meanwhile.
    HideWindow
    System::Call '*$2(i, i, p, p, p, p, p, i, i, p, p, p, p, i, i, p, p .r3)'
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${INFINITE})'
    System::Call 'kernel32::GetExitCodeProcess(p r3, *i .r0)'
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}
  System::Free $2
!macroend

; Without administrator rights, starts this installer or uninstaller again with them:
; with /Elevated, the extra switches and its own before, and the folder last, as NSIS
; wants /D= and _?= (for the installer, the folder that /D= gave, which NSIS takes off
; the command line; for the uninstaller, the install's, which its temporary copy runs
; for), waits for it and ends with its status. A refused prompt, or a copy that did not
; start or still has no such rights, is refused with the text refused.
!macro Elevate extra folder refused
  !insertmacro HasRights
  ${If} $0 != "Admin"
    ${If} $elevated == ""
      ${GetParameters} $1
      StrCpy $5 "/Elevated ${extra} $1"
      ${If} $INSTDIR != ""
        StrCpy $5 "$5 ${folder}$INSTDIR"
      ${EndIf}
      !insertmacro RunElevated $5
      ${If} $0 != ""
        SetErrorLevel $0
        Quit
      ${EndIf}
      ${If} $1 == ${ERROR_CANCELLED}
        !insertmacro Refuse ${refused} ${STATUS_REFUSED}
      ${EndIf}
    ${EndIf}
    !insertmacro Refuse ${refused} ${STATUS_NO_RIGHTS}
  ${EndIf}
!macroend

;--------------------------------
; The mode and the folder

; The mode: all users when asked for, or when no mode is asked for and an all-users install
; is found; the current user otherwise.
Function .onInit
  !insertmacro FindElevated
  ; NSIS drops a /D= folder that cannot be made as if none were given, and the install
  ; would go elsewhere: it is taken as given, last on the command line as NSIS wants it,
  ; and refused below or on the folder page.
  System::Call 'kernel32::GetCommandLineW() w .r1'
  ${WordFindS} $1 " /D=" "E-1}" $0
  ${IfNot} ${Errors}
  ${AndIf} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  StrCpy $given $INSTDIR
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
  ; A silent run has no folder page, and all users would ask for rights first.
  StrCpy $0 ""
  ${If} $given != ""
    Call CheckFolder
  ${EndIf}
  ${If} $0 != ""
    ${If} ${Silent}
    ${OrIf} $mode == "all"
      !insertmacro Refuse BadFolder ${STATUS_BAD_FOLDER}
    ${EndIf}
  ${EndIf}
  Call UseMode
  ; The test builds' answer to the first page, which a silent run does not show.
  !insertmacro TestAnswer
FunctionEnd

; Sets the shell folders and registry hive of $mode and the folder: the one that /D= gave,
; or else the recorded one of an install in that mode, or else the mode's default. An
; install in the other mode stops it with status 3, so that nobody has two; for all users
; it first starts itself with administrator rights.
Function UseMode
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $3 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $mode == "all"
    ${If} $3 != ""
      !insertmacro Refuse HasCurrent ${STATUS_OTHER_MODE}
    ${EndIf}
    !insertmacro Elevate "/AllUsers" "/D=" Refused
    SetShellVarContext all
    StrCpy $3 $2
    StrCpy $4 "$PROGRAMFILES64\tabulka"
  ${Else}
    ${If} $2 != ""
      !insertmacro Refuse HasAll ${STATUS_OTHER_MODE}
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

; $0 empty when $INSTDIR is a folder or can be made: its nearest part that exists is a
; folder, not a file; "no" otherwise. It keeps $1, which holds a mode being chosen.
Function CheckFolder
  StrCpy $0 ""
  StrCpy $R1 $INSTDIR
  ${Do}
    ${If} ${FileExists} "$R1\*.*"
      Return
    ${EndIf}
    ${If} ${FileExists} $R1
      ${Break}
    ${EndIf}
    ${GetParent} $R1 $R2
    ${If} $R2 == ""
    ${OrIf} $R2 == $R1
      ${Break}
    ${EndIf}
    StrCpy $R1 $R2
  ${Loop}
  StrCpy $0 "no"
FunctionEnd

; The folder page says so of a /D= folder that cannot be made; its Install button stays
; off until another folder is chosen.
Function DirectoryShow
  Call CheckFolder
  ${If} $0 != ""
    MessageBox MB_ICONSTOP "$(BadFolder)" /SD IDOK
  ${EndIf}
FunctionEnd

; The copy started with administrator rights was started for the mode chosen already.
Function ModePage
  ${If} $elevated == "yes"
    Abort
  ${EndIf}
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
  Call ModeChosen
FunctionEnd

; The mode $1 chosen on the first page. All users ask for administrator rights here: a
; /D= folder that cannot be made is refused first, and the page stays.
Function ModeChosen
  ${If} $1 != $mode
    ${If} $1 == "all"
    ${AndIf} $given != ""
      StrCpy $INSTDIR $given
      Call CheckFolder
      ${If} $0 != ""
        MessageBox MB_ICONSTOP "$(BadFolder)" /SD IDOK
        Abort
      ${EndIf}
    ${EndIf}
    StrCpy $mode $1
    StrCpy $INSTDIR $given
    Call UseMode
  ${EndIf}
FunctionEnd

;--------------------------------
; The install's files

; The one list of them, in the order that they are copied, the uninstaller last: each a
; kind (a program, which may run; a paper; the uninstaller), its source, and its name in
; the install's folder. !insertmacro InstalledFiles EACH inserts the macro EACH with the
; three of each file, so that the copy, the check for a running program, the removal and
; the check for files left all read the list, and a file is added here alone.
!macro InstalledFiles each
  !insertmacro ${each} program "${EXE}" tabulka.exe
  !insertmacro ${each} program "${LAUNCHER}" tabulka-launcher.exe
  !insertmacro ${each} paper "${PAPERS}\README.txt" README.txt
  !insertmacro ${each} paper "${PAPERS}\LICENSE.txt" LICENSE.txt
  !insertmacro ${each} paper "${PAPERS}\tabulka.html" tabulka.html
  !insertmacro ${each} paper "${PAPERS}\tabulka.cs.html" tabulka.cs.html
  !insertmacro ${each} uninstaller "" uninstall.exe
!macroend

; $0 "running" where a program of an install in $INSTDIR runs, as tabulka.exe or the
; launcher, which Windows then lets nobody open to write (a sharing violation);
; "unwritable" where one cannot be opened to write otherwise (a folder in its place, no
; right to write there); empty otherwise. Nothing is changed.
!define OPEN_EXISTING 3
!macro CheckProgram kind source name
  !if "${kind}" == program
    ${If} ${FileExists} "$INSTDIR\${name}"
    ${AndIf} $0 != "running"
      System::Call 'kernel32::CreateFileW(w "$INSTDIR\${name}", i ${GENERIC_WRITE}, i 0, p 0, i ${OPEN_EXISTING}, i 0, p 0) p .r1 ?e'
      Pop $4
      ${If} $1 != ${INVALID_HANDLE_VALUE}
        System::Call 'kernel32::CloseHandle(p r1)'
      ${ElseIf} $4 == ${ERROR_SHARING_VIOLATION}
        StrCpy $0 "running"
      ${Else}
        StrCpy $0 "unwritable"
      ${EndIf}
    ${EndIf}
  !endif
!macroend
!macro CheckRunning
  StrCpy $0 ""
  !insertmacro InstalledFiles CheckProgram
!macroend
Function CheckRunning
  !insertmacro CheckRunning
FunctionEnd
Function un.CheckRunning
  !insertmacro CheckRunning
FunctionEnd


; A program copied while none before it failed; "failed" in $0 where it could not be.
; ${Errors} clears the flag that it reads: each copy's error is asked once, and kept.
!macro CopyProgram kind source name
  !if "${kind}" == program
    ${If} $0 == ""
      File "/oname=${name}" "${source}"
      ${If} ${Errors}
        StrCpy $0 "failed"
      ${EndIf}
    ${EndIf}
  !endif
!macroend

; A paper, or the uninstaller, written, its error left in the flag for the check after.
!macro CopyPaper kind source name
  !if "${kind}" == paper
    File "/oname=${name}" "${source}"
  !else if "${kind}" == uninstaller
    WriteUninstaller "$INSTDIR\${name}"
  !endif
!macroend

;--------------------------------
; Installing

Section
  ; A tabulka.exe that runs cannot be replaced: the upgrade asks to close it, and ends
  ; with STATUS_RUNNING rather than report success with the old program in place. Both
  ; programs are checked before either is replaced, so that a cancelled upgrade leaves
  ; the old install as it was; the copy itself is checked too, should one start between.
  ; A file that cannot be written for another reason ends the run with the installer's
  ; own box, never NSIS's, and STATUS_UNWRITABLE, before anything is recorded.
  ClearErrors
  SetOutPath "$INSTDIR"
  ${If} ${Errors}
    !insertmacro Refuse Unwritable ${STATUS_UNWRITABLE}
  ${EndIf}
  SetOverwrite try
  retry:
  Call CheckRunning
  ${If} $0 == ""
    !insertmacro BeforeCopy
    ClearErrors
    !insertmacro InstalledFiles CopyProgram
    ${If} $0 == "failed"
      ; Started since the check, or not to be written.
      Call CheckRunning
      ${If} $0 == ""
        StrCpy $0 "unwritable"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $0 == "running"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
    ; Cancel ends the run: an abort would leave the window with no button to close it.
    SetErrorLevel ${STATUS_RUNNING}
    Quit
  ${EndIf}
  ${If} $0 == ""
    ClearErrors
    !insertmacro InstalledFiles CopyPaper
    ${If} ${Errors}
      StrCpy $0 "unwritable"
    ${EndIf}
  ${EndIf}
  ${If} $0 == "unwritable"
    !insertmacro Refuse Unwritable ${STATUS_UNWRITABLE}
  ${EndIf}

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

;--------------------------------
; Uninstalling

; The uninstaller's mode is the one whose record names its folder: for all users it
; first starts itself with administrator rights.
; A copy started with administrator rights uninstalls only the all-users install that
; started it, in the folder given: it checks that the record names that folder and that
; the folder holds the uninstaller, before anything is removed.
Function un.onInit
  !insertmacro FindElevated
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $2 == $INSTDIR
    !insertmacro Elevate "" "_?=" UnRefused
    SetShellVarContext all
  ${ElseIf} $elevated == "yes"
    !insertmacro Refuse UnNotThis ${STATUS_NO_RIGHTS}
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    !insertmacro Refuse UnNotThis ${STATUS_NO_RIGHTS}
  ${EndIf}
FunctionEnd

; Each file of the install removed, but the uninstaller, which goes last.
!macro RemoveFile kind source name
  !if "${kind}" != uninstaller
    Delete "$INSTDIR\${name}"
  !endif
!macroend

; "left" in $0 where a file of the install is still there, but this uninstaller's own.
!macro CheckLeft kind source name
  ${If} ${FileExists} "$INSTDIR\${name}"
  ${AndIf} "$INSTDIR\${name}" != $EXEPATH
    StrCpy $0 "left"
  ${EndIf}
!macroend

; Removes what the installer made, and nothing else: the tables in Documents stay. A
; program of the install that runs cannot be removed: as the installer does, the
; uninstaller asks to close it first, and ends with STATUS_RUNNING, the install whole,
; on Cancel. A file that still cannot be removed is said so, with STATUS_UNWRITABLE.
Section "Uninstall"
  retry:
  Call un.CheckRunning
  ${If} $0 == "running"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(UnRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${STATUS_RUNNING}
    Quit
  ${EndIf}
  !insertmacro InstalledFiles RemoveFile
  ; This is the uninstaller's copy in the temporary folder, unless it runs in place with
  ; _?=: the uninstall.exe that started it may still be ending, on a loaded machine, and
  ; its file can be removed once it has.
  ${For} $0 1 100
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    ${OrIf} $EXEPATH == "$INSTDIR\uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Next}
  RMDir "$INSTDIR"
  StrCpy $0 ""
  !insertmacro InstalledFiles CheckLeft
  ; The entries' names follow the language of the install that made them.
  RMDir /r "$SMPROGRAMS\tabulka"
  DeleteRegKey SHCTX "${APP_PATHS_KEY}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${If} $0 != ""
    MessageBox MB_ICONEXCLAMATION "$(UnLeft)" /SD IDOK
    SetErrorLevel ${STATUS_UNWRITABLE}
  ${EndIf}
SectionEnd
