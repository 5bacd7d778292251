; The hooks of tabulka.nsi for tests/installer/check's test builds, which it includes
; only where makensis is given one of these, each a build of its own:
;   -DUAC_STANDIN  Windows' UAC stood in for, under Wine, whose every user has a full
;                  token: only a copy started with /Elevated has administrator rights, or
;                  none has where TABULKA_UAC is "nothing", as when UAC is off for a
;                  standard user; TABULKA_UAC=refuse answers the prompt as a refused one;
;                  each thing asked of Windows is recorded, a line each, in the file that
;                  TABULKA_UAC_LOG names: "account type", and the verb that the call for
;                  rights passes
;   -DTEST_ANSWERS /Answer=all or /Answer=current answers the first page in a silent run
;   -DTEST_PAUSE   the installer stops at the moment between the check of its programs
;                  and their copy where TABULKA_PAUSE names a file: it makes that file
;                  and goes on once the file is gone, or after 20 s, so that a case starts
;                  tabulka in that moment rather than hopes to meet it there
; Every other build has these hooks empty, as tabulka.nsi defines them.
!ifndef TABULKA_TEST_BUILDS_NSH
!define TABULKA_TEST_BUILDS_NSH

; A line of what the installer asked Windows, in TABULKA_UAC_LOG's file.
!macro Asked what
  ReadEnvStr $R8 TABULKA_UAC_LOG
  ${If} $R8 != ""
    FileOpen $R9 $R8 a
    FileSeek $R9 0 END
    FileWrite $R9 "${what}$\r$\n"
    FileClose $R9
  ${EndIf}
!macroend

; After the account type's question, whose answer is in $0.
!macro TestRights
  !ifdef UAC_STANDIN
    !insertmacro Asked "account type"
    ReadEnvStr $R7 TABULKA_UAC
    StrCpy $0 "User"
    ${If} $elevated == "yes"
    ${AndIf} $R7 != "nothing"
      StrCpy $0 "Admin"
    ${EndIf}
  !endif
!macroend

; The call for rights (CallForRights), whose SHELLEXECUTEINFOW is at $2: the verb
; recorded as the call passes it, read back from what it is given; a refused prompt,
; which Wine never shows, answered as Windows answers it, with ERROR_CANCELLED in $1 and
; no process in $3.
!macro AskForRights
  !ifdef UAC_STANDIN
    System::Call '*$2(i, i, p, w .r1)'
    !insertmacro Asked $1
    ReadEnvStr $1 TABULKA_UAC
    ${If} $1 == "refuse"
      StrCpy $1 ${ERROR_CANCELLED}
      StrCpy $3 0
    ${Else}
      !insertmacro CallForRights
    ${EndIf}
  !else
    !insertmacro CallForRights
  !endif
!macroend

; At the end of .onInit: the first page's answer, taken as the page takes a choice.
!macro TestAnswer
  !ifdef TEST_ANSWERS
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/Answer=" $1
    ${IfNot} ${Errors}
      Call ModeChosen
    ${EndIf}
  !endif
!macroend

; Between the check of the programs and their copy.
!macro BeforeCopy
  !ifdef TEST_PAUSE
    ReadEnvStr $R8 TABULKA_PAUSE
    ${If} $R8 != ""
      FileOpen $R9 $R8 w
      FileClose $R9
      ${For} $R9 1 200
        ${IfNot} ${FileExists} $R8
          ${Break}
        ${EndIf}
        Sleep 100
      ${Next}
    ${EndIf}
  !endif
!macroend

!endif
