"""The current user's install uninstalled: by Settings > Apps' quiet command, and
interactively, through its pages."""
import os

from installer.cases_for_me import czech_entries
from installer.cases_pages import pages_english
from installer.context import case
from installer.expected import KEY_WORDS, LOCALES, MINE, NEXT, TEXTS, UNINSTALL, APP_PATHS
from installer.installs import DOCUMENTS, holds, listing, menu_of, remains, windows_words
from installer.screens import folder_field, page_of, press, wait_window


@case("the silent uninstall of Settings > Apps: everything gone but the tables in Documents",
      start=czech_entries)
def quiet_uninstall(t):
    words = windows_words(t.value("HKCU\\" + UNINSTALL, "QuietUninstallString"))
    t.status("status 0", t.wine(words, folder="C:\\"), 0)
    t.check("no install folder, no entries", not os.path.exists(t.path(MINE)) and not os.path.exists(menu_of(t)))
    t.check("no records", t.absent("HKCU\\" + UNINSTALL) and t.absent("HKCU\\" + APP_PATHS))
    t.check("the tables in Documents left", holds(t.path(DOCUMENTS), ["kopie.txt", "mine.txt", "tab.csv"]),
            listing(t.path(DOCUMENTS)))


@case("the pages in English, uninstalled interactively: its page, its folder, its end",
      start=pages_english)
def uninstall_english(t):
    process = t.wine([MINE + "\\uninstall.exe"], folder="C:\\", wait=False, env={"LC_ALL": LOCALES["en"]})
    with t.driver() as driver:
        confirm = wait_window(t, driver, lambda w: w.title.startswith(TEXTS["en"]["untitle"]) and
                              any(KEY_WORDS["en"]["confirm"] in x for x in w.texts()), "the uninstaller's page")
        t.check("the uninstaller's page names the install's folder", (folder_field(confirm) or "").rstrip("\\") ==
                MINE, folder_field(confirm))
        press(t, driver, confirm, NEXT)
        done = page_of(t, driver, "en", "Complete", title=TEXTS["en"]["untitle"])
        press(t, driver, done, NEXT)
        t.status("status 0", t.prefix.finish(process, "the uninstaller"), 0)
    left = remains(t, (MINE,), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("nothing left", left == [], repr(left))
