"""What the installer must give: its files, entries, records and words, and the user
whose profile it installs into, Jiří Novák (Wine takes the name from $USER), so that every
folder of the profile has Czech letters and a space."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def named_statuses():
    """The installer's own exit statuses by the names that tabulka.nsi defines them with,
    read from its !define lines."""
    with open(os.path.join(ROOT, "packaging", "windows", "tabulka.nsi"), encoding="utf-8") as script:
        return {m.group(1): int(m.group(2)) for m in re.finditer(r"^!define (STATUS_\w+) (\d+)\b", script.read(), re.M)}


# Beside 0, installed or uninstalled, and 1, cancelled on a page.
_NAMED = named_statuses()
STATUS_OTHER_MODE, STATUS_REFUSED, STATUS_NO_RIGHTS = (_NAMED[n] for n in (
    "STATUS_OTHER_MODE", "STATUS_REFUSED", "STATUS_NO_RIGHTS"))
STATUS_RUNNING, STATUS_BAD_FOLDER, STATUS_UNWRITABLE = (_NAMED[n] for n in (
    "STATUS_RUNNING", "STATUS_BAD_FOLDER", "STATUS_UNWRITABLE"))
USER = "Jiří Novák"
FILES = ["LICENSE.txt", "README.txt", "tabulka-launcher.exe", "tabulka.cs.html", "tabulka.exe", "tabulka.html",
         "uninstall.exe"]
ENTRIES = {"en": ["tabulka manual (Czech).lnk", "tabulka manual (English).lnk", "tabulka.lnk"],
           "cs": ["Příručka programu tabulka (anglicky).lnk", "Příručka programu tabulka (česky).lnk", "tabulka.lnk"]}
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\tabulka"
APP_PATHS = r"Software\Microsoft\Windows\CurrentVersion\App Paths\tabulka.exe"
SHELL_FOLDERS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
MINE = "C:\\users\\" + USER + "\\AppData\\Local\\Programs\\tabulka"
SYSTEM = r"C:\Program Files\tabulka"
TABLE = b"".join(line + b"\r\n" for line in (
    b"    0;    0,0000;         -;", b"   90;    1,0000;    4,4998;", b"  180;    0,0000;    5,1930;",
    b"  270;   -1,0000;    5,5984;", b"  360;   -0,0000;    5,8861;"))

# The installer's own words, in full, in both languages; NSIS's standard pages are known
# by their key words alone (KEY_WORDS), and window titles by their start.
TEXTS = {
    "en": {
        "title": "tabulka Setup", "untitle": "tabulka Uninstall",
        "mode": "Who is tabulka for?", "install": "Install tabulka",
        "current": "just for me (no administrator rights needed)",
        "all": "for everyone who uses this computer (needs administrator rights)",
        "refused": "tabulka was not installed for all users: it needs administrator rights.",
        "has all": "tabulka is installed for all users already. Upgrade that install (setup.exe /AllUsers) or "
                   "uninstall it first.",
        "has current": "tabulka is installed for you alone already. Uninstall that install first, in Settings > Apps.",
        "running": "tabulka is running and cannot be replaced. Close its window, then choose Retry.",
        "not this": "tabulka was not uninstalled: {folder} holds no install of it for all users.",
        "bad folder": "tabulka cannot be installed in {folder}: that folder cannot be made, since a file is in its "
                      "place or on its path. Choose another folder.",
        "un running": "tabulka is running and cannot be uninstalled. Close its window, then choose Retry.",
        "un left": "tabulka is uninstalled, but some of its files in {folder} could not be removed. Remove them "
                   "yourself.",
        "unwritable": "tabulka cannot be installed in {folder}: its files cannot be written there. Run the setup "
                      "again and choose another folder, or install tabulka for everyone.",
    },
    "cs": {
        "title": "Instalace tabulka", "untitle": "Odinstalace tabulka",
        "mode": "Pro koho bude tabulka?", "install": "Nainstalovat tabulku",
        "current": "jen pro mě (bez práv správce)",
        "all": "pro všechny uživatele tohoto počítače (vyžaduje práva správce)",
        "refused": "tabulka nebyla nainstalována pro všechny uživatele: vyžaduje to práva správce.",
        "has all": "tabulka už je nainstalována pro všechny uživatele. Aktualizujte tuto instalaci (setup.exe "
                   "/AllUsers) nebo ji nejprve odinstalujte.",
        "has current": "tabulka už je nainstalována jen pro vás. Tuto instalaci nejprve odinstalujte v Nastavení > "
                       "Aplikace.",
        "running": "tabulka běží, a nelze ji proto nahradit. Zavřete její okno a zvolte Opakovat.",
        "not this": "tabulka nebyla odinstalována: ve složce {folder} není její instalace pro všechny uživatele.",
        "bad folder": "Do složky {folder} nelze tabulku nainstalovat: tuto složku nelze vytvořit, protože na jejím "
                      "místě nebo na cestě k ní je soubor. Zvolte jinou složku.",
        "un running": "tabulka běží, a nelze ji proto odinstalovat. Zavřete její okno a zvolte Opakovat.",
        "un left": "tabulka je odinstalována, ale některé její soubory ve složce {folder} nešlo odstranit. Odstraňte "
                   "je sami.",
        "unwritable": "Do složky {folder} nelze tabulku nainstalovat: nelze do ní zapsat její soubory. Spusťte "
                      "instalaci znovu a zvolte jinou složku, nebo tabulku nainstalujte pro všechny uživatele.",
    },
}
KEY_WORDS = {"en": {"folder": "Install Location", "done": "Complete", "confirm": "Uninstall tabulka"},
             "cs": {"folder": "umístění", "done": "dokončena", "confirm": "Odinstalovat"}}
LOCALES = {"en": "en_US.UTF-8", "cs": "cs_CZ.UTF-8"}
IDOK, IDCANCEL, IDRETRY, NEXT, BACK = 1, 2, 4, 1, 3
