; The installer's own words in Czech, beside MUI2's for its standard pages; the English
; ones are in english.nsh, under the same names. Included by tabulka.nsi after its
; languages.
!ifndef TABULKA_CZECH_NSH
!define TABULKA_CZECH_NSH

LangString ManualEnglish ${LANG_CZECH} "Příručka programu tabulka (anglicky)"
LangString ManualCzech ${LANG_CZECH} "Příručka programu tabulka (česky)"
LangString ModeTitle ${LANG_CZECH} "Pro koho bude tabulka?"
LangString ModeText ${LANG_CZECH} "Nainstalovat tabulku"
LangString ModeCurrent ${LANG_CZECH} "jen pro mě (bez práv správce)"
LangString ModeAll ${LANG_CZECH} "pro všechny uživatele tohoto počítače (vyžaduje práva správce)"
LangString Refused ${LANG_CZECH} "tabulka nebyla nainstalována pro všechny uživatele: vyžaduje to práva správce."
LangString HasAll ${LANG_CZECH} "tabulka už je nainstalována pro všechny uživatele. Aktualizujte tuto instalaci (setup.exe /AllUsers) nebo ji nejprve odinstalujte."
LangString HasCurrent ${LANG_CZECH} "tabulka už je nainstalována jen pro vás. Tuto instalaci nejprve odinstalujte v Nastavení > Aplikace."
LangString UnRefused ${LANG_CZECH} "tabulka nebyla odinstalována: je nainstalována pro všechny uživatele, což vyžaduje práva správce."
LangString Running ${LANG_CZECH} "tabulka běží, a nelze ji proto nahradit. Zavřete její okno a zvolte Opakovat."
LangString BadFolder ${LANG_CZECH} "Do složky $INSTDIR nelze tabulku nainstalovat: tuto složku nelze vytvořit, protože na jejím místě nebo na cestě k ní je soubor. Zvolte jinou složku."
LangString Unwritable ${LANG_CZECH} "Do složky $INSTDIR nelze tabulku nainstalovat: nelze do ní zapsat její soubory. Spusťte instalaci znovu a zvolte jinou složku, nebo tabulku nainstalujte pro všechny uživatele."
LangString UnRunning ${LANG_CZECH} "tabulka běží, a nelze ji proto odinstalovat. Zavřete její okno a zvolte Opakovat."
LangString UnLeft ${LANG_CZECH} "tabulka je odinstalována, ale některé její soubory ve složce $INSTDIR nešlo odstranit. Odstraňte je sami."
LangString UnNotThis ${LANG_CZECH} "tabulka nebyla odinstalována: ve složce $INSTDIR není její instalace pro všechny uživatele."

!endif
