; The installer's own words in English, beside MUI2's for its standard pages; the Czech
; ones are in czech.nsh, under the same names. Included by tabulka.nsi after its
; languages.
!ifndef TABULKA_ENGLISH_NSH
!define TABULKA_ENGLISH_NSH

LangString ManualEnglish ${LANG_ENGLISH} "tabulka manual (English)"
LangString ManualCzech ${LANG_ENGLISH} "tabulka manual (Czech)"
LangString ModeTitle ${LANG_ENGLISH} "Who is tabulka for?"
LangString ModeText ${LANG_ENGLISH} "Install tabulka"
LangString ModeCurrent ${LANG_ENGLISH} "just for me (no administrator rights needed)"
LangString ModeAll ${LANG_ENGLISH} "for everyone who uses this computer (needs administrator rights)"
LangString Refused ${LANG_ENGLISH} "tabulka was not installed for all users: it needs administrator rights."
LangString HasAll ${LANG_ENGLISH} "tabulka is installed for all users already. Upgrade that install (setup.exe /AllUsers) or uninstall it first."
LangString HasCurrent ${LANG_ENGLISH} "tabulka is installed for you alone already. Uninstall that install first, in Settings > Apps."
LangString UnRefused ${LANG_ENGLISH} "tabulka was not uninstalled: it is installed for all users, which needs administrator rights."
LangString Running ${LANG_ENGLISH} "tabulka is running and cannot be replaced. Close its window, then choose Retry."
LangString BadFolder ${LANG_ENGLISH} "tabulka cannot be installed in $INSTDIR: that folder cannot be made, since a file is in its place or on its path. Choose another folder."
LangString Unwritable ${LANG_ENGLISH} "tabulka cannot be installed in $INSTDIR: its files cannot be written there. Run the setup again and choose another folder, or install tabulka for everyone."
LangString UnRunning ${LANG_ENGLISH} "tabulka is running and cannot be uninstalled. Close its window, then choose Retry."
LangString UnLeft ${LANG_ENGLISH} "tabulka is uninstalled, but some of its files in $INSTDIR could not be removed. Remove them yourself."
LangString UnNotThis ${LANG_ENGLISH} "tabulka was not uninstalled: $INSTDIR holds no install of it for all users."

!endif
