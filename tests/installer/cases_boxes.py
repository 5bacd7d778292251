"""The installer's and the uninstaller's message boxes, each with its status: the other
mode installed (3), rights refused (4), no install in the folder given (5), tabulka
running (6), a folder that cannot be made (7) and files that cannot be written or
removed (8)."""
import os
import shutil
import time

import named_cases
from installer.context import case
from installer.expected import APP_PATHS, FILES, IDCANCEL, IDOK, IDRETRY, KEY_WORDS, LOCALES, MINE, NEXT, \
    STATUS_NO_RIGHTS, STATUS_OTHER_MODE, STATUS_REFUSED, STATUS_RUNNING, STATUS_UNWRITABLE, \
    SYSTEM, TEXTS, UNINSTALL
from installer.installs import UAC_LOG, asked_of, holds, listing, menu_of, none_left, remains, sums, \
    windows_words
from installer.programs import run_tabulka
from installer.screens import box_case, check_fit, choose, finish_page, folder_field, message_box, \
    no_nsis_box, page_of, press, retried, wait_window
from installer.windows import describe


@case("boxes: installed for me already (3), in English and Czech, from /AllUsers and from the first page",
      chain="boxes of the other mode")
def box_other_mode(t):
    t.status("installed for me: status 0", t.setup("/S"), 0)
    for language in ("en", "cs"):
        box_case(t, language, TEXTS[language]["has current"],
                 lambda: t.setup("/AllUsers", language=language, wait=False), STATUS_OTHER_MODE)
    process = t.setup(wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, "en", TEXTS["en"]["mode"])
        choose(t, driver, first, "en", "all")
        press(t, driver, first, NEXT)
        box = message_box(t, driver, TEXTS["en"]["has current"])
        press(t, driver, box, IDOK)
        t.status("from the first page: status 3", t.prefix.finish(process, "the setup"), STATUS_OTHER_MODE)
    t.status("uninstalled: status 0", t.wine([MINE + "\\uninstall.exe", "/S"], folder="C:\\"), 0)
    t.status("for all users: status 0", t.setup("/S", "/AllUsers"), 0)
    for language in ("en", "cs"):
        box_case(t, language, TEXTS[language]["has all"],
                 lambda: t.setup("/CurrentUser", language=language, wait=False), STATUS_OTHER_MODE)


@case("boxes: administrator rights refused at the prompt (4), from the first page under UAC",
      chain="boxes of refused rights")
def box_refused(t):
    for language in ("en", "cs"):
        def run():
            process = t.setup(setup="uac", language=language, wait=False, env={"TABULKA_UAC": "refuse"})
            with t.driver() as driver:
                first = page_of(t, driver, language, TEXTS[language]["mode"])
                choose(t, driver, first, language, "all")
                press(t, driver, first, NEXT)
            return process
        box_case(t, language, TEXTS[language]["refused"], run, STATUS_REFUSED)
    none_left(t)


@case("boxes: no all-users install in the folder given with _?= (5), nothing removed",
      chain="boxes of the wrong folder")
def box_not_this(t):
    t.status("for all users: status 0", t.setup("/S", "/AllUsers"), 0)
    os.makedirs(t.path("C:\\Unpacked"))
    shutil.copy(os.path.join(t.run.unpacked, "tabulka.exe"), t.path("C:\\Unpacked"))
    before = sums(t.path(SYSTEM))
    for language in ("en", "cs"):
        box_case(t, language, TEXTS[language]["not this"].format(folder="C:\\Unpacked"),
                 lambda: t.wine([SYSTEM + "\\uninstall.exe", "_?=C:\\Unpacked"], folder="C:\\", wait=False,
                                env={"LC_ALL": LOCALES[language]}), STATUS_NO_RIGHTS)
    t.check("the folder and the install whole", holds(t.path("C:\\Unpacked"), ["tabulka.exe"]) and
            sums(t.path(SYSTEM)) == before)


@case("boxes: tabulka running: Retry while it runs asks again, Retry after it ended upgrades with 0",
      chain="boxes of a running tabulka")
def box_running_retry(t):
    t.status("an older install: status 0", t.setup("/S", setup="old"), 0)
    answer = run_tabulka(t, MINE)
    process = t.setup(wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, "en", TEXTS["en"]["mode"])
        press(t, driver, first, NEXT)
        folder = page_of(t, driver, "en", KEY_WORDS["en"]["folder"])
        press(t, driver, folder, NEXT)
        box = message_box(t, driver, TEXTS["en"]["running"])
        t.check("Retry and Cancel", sorted(c["id"] for c in box.buttons()) == [IDCANCEL, IDRETRY])
        no_nsis_box(t, driver.windows())
        again = retried(t, driver, process, box, TEXTS["en"]["running"])
        if again is None:
            return
        t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
        press(t, driver, again, IDRETRY)
        done = finish_page(t, driver, "en")
        press(t, driver, done, NEXT)
        t.status("Retry after tabulka ended: status 0", t.prefix.finish(process, "the setup"), 0)
    older = [name for name in FILES if name != "uninstall.exe" and
             open(os.path.join(t.path(MINE), name), "rb").read() !=
             open(os.path.join(t.run.unpacked, name), "rb").read()]
    t.check("every file of the older install replaced by the new one's", older == [], repr(older))


@case("boxes: tabulka running, in Czech: Cancel ends with 6 and leaves the old install as it was",
      chain="boxes of a running tabulka, cancelled")
def box_running_cancel(t):
    t.status("an older install: status 0", t.setup("/S", setup="old"), 0)
    before = sums(t.path(MINE))
    answer = run_tabulka(t, MINE)

    def run():
        process = t.setup(language="cs", wait=False)
        with t.driver() as driver:
            press(t, driver, page_of(t, driver, "cs", TEXTS["cs"]["mode"]), NEXT)
            press(t, driver, page_of(t, driver, "cs", KEY_WORDS["cs"]["folder"]), NEXT)
        return process
    box_case(t, "cs", TEXTS["cs"]["running"], run, STATUS_RUNNING, button=IDCANCEL)
    t.check("every file of the old install as it was", sums(t.path(MINE)) == before)
    answer()


def under_a_file(t):
    """A folder that cannot be made, since a file is on its path."""
    os.makedirs(t.path("C:\\Apps"))
    open(t.path("C:\\Apps\\a-file"), "w").write("a file\n")
    return "C:\\Apps\\a-file\\tabulka"


@case("boxes: /D= under a file, interactively in both languages: the folder page says so, its Install off",
      chain="boxes of a folder that cannot be made")
def box_bad_folder(t):
    folder = under_a_file(t)
    for language in ("en", "cs"):
        process = t.setup("/D=" + folder, language=language, wait=False)
        with t.driver() as driver:
            press(t, driver, page_of(t, driver, language, TEXTS[language]["mode"]), NEXT)
            box = message_box(t, driver, TEXTS[language]["bad folder"].format(folder=folder))
            check_fit(t, box, language, "the box")
            press(t, driver, box, IDOK)
            page = page_of(t, driver, language, KEY_WORDS[language]["folder"], field=True, button=IDCANCEL)
            time.sleep(0.3)
            page = next(w for w in driver.windows() if w.handle == page.handle)
            t.check("%s: the folder page stays, with the folder given and Install off" % language,
                    folder_field(page) == folder and not page.button(NEXT)["enabled"], describe([page]))
            press(t, driver, page, IDCANCEL)
            t.status("%s: cancelled: status 1" % language, t.prefix.finish(process, "the setup"), 1)
    left = remains(t, (MINE,), (), ("HKCU\\" + UNINSTALL,))
    t.check("nothing installed", left == [], repr(left))


@case("boxes: a folder whose files cannot be written (8), interactively in both languages and silently: the "
      "installer's own box, nothing written or recorded", chain="boxes of a folder that cannot be written")
def box_unwritable(t):
    folder = "C:\\Apps\\tabulka"
    # A folder where tabulka.exe would go: a file that cannot be written, as none can be
    # in a folder where the user may not write.
    os.makedirs(t.path(folder + "\\tabulka.exe"))
    for language in ("cs", "en"):
        def run():
            process = t.setup("/D=" + folder, language=language, wait=False)
            with t.driver() as driver:
                press(t, driver, page_of(t, driver, language, TEXTS[language]["mode"]), NEXT)
                press(t, driver, page_of(t, driver, language, KEY_WORDS[language]["folder"]), NEXT)
            return process
        box_case(t, language, TEXTS[language]["unwritable"].format(folder=folder), run,
                 STATUS_UNWRITABLE)
    silent = t.setup("/S", "/D=" + folder)
    t.status("silently: status 8", silent, STATUS_UNWRITABLE)
    left = remains(t, (MINE,), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("nothing written beside the folder in tabulka.exe's place, nothing recorded, no entries",
            holds(t.path(folder), ["tabulka.exe"]) and left == [], repr((os.listdir(t.path(folder)), left)))


@case("boxes: the uninstaller of the current user's install started with /Elevated (5): nothing removed",
      chain="boxes of an elevated copy for the wrong install")
def box_elevated_mine(t):
    t.status("installed for me: status 0", t.setup("/S"), 0)
    before = sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)
    for language in ("en", "cs"):
        box_case(t, language, TEXTS[language]["not this"].format(folder=MINE),
                 # _?= takes the folder unquoted, its blank too.
                 lambda: t.wine([MINE + "\\uninstall.exe"] + windows_words("/Elevated _?=" + MINE), folder="C:\\",
                                wait=False, env={"LC_ALL": LOCALES[language]}), STATUS_NO_RIGHTS)
    t.check("the install and its records whole", (sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)) == before)


@case("boxes: for everyone chosen on the first page with a /D= under a file: the box once, the page stays, no rights "
      "asked", chain="boxes of a folder that cannot be made, for everyone")
def box_bad_folder_for_everyone(t):
    folder = under_a_file(t)
    for language in ("cs", "en"):
        process = t.setup("/D=" + folder, setup="uac", language=language, wait=False, env=UAC_LOG)
        with t.driver() as driver:
            first = page_of(t, driver, language, TEXTS[language]["mode"])
            choose(t, driver, first, language, "all")
            press(t, driver, first, NEXT)
            box = message_box(t, driver, TEXTS[language]["bad folder"].format(folder=folder))
            press(t, driver, box, IDOK)
            time.sleep(1)
            shown = driver.windows()
            again = [w for w in shown if TEXTS[language]["bad folder"].format(folder=folder) in w.texts()]
            t.check("%s: no second box, and the first page still there, by the same installer" % language,
                    again == [] and any(w.handle == first.handle and TEXTS[language]["mode"] in w.texts()
                                        for w in shown), describe(shown))
            press(t, driver, next((w for w in shown if w.handle == first.handle), first), IDCANCEL)
            status = t.prefix.finish(process, "the setup")
            t.check("%s: cancelled: status 1" % language, status == 1, status)
        asked = asked_of(t)
        t.check("%s: no rights asked for" % language, "runas" not in asked, repr(asked))
    none_left(t)


def folder_in_place(t, path):
    """A folder of the user's in the place of a file of the install, with a file of theirs
    in it, so that it can be neither written nor removed."""
    if os.path.isfile(t.path(path)):
        os.remove(t.path(path))
    os.makedirs(t.path(path))
    open(t.path(path + "\\notes.txt"), "w").write("notes\n")


def uninstalled_by_its_page(t, language, in_place=True):
    """The current user's uninstaller, run in place unless in_place is False, its page's
    Uninstall pressed; the process."""
    # _?= takes the folder unquoted, its blank too.
    process = t.wine([MINE + "\\uninstall.exe"] + (windows_words("_?=" + MINE) if in_place else []),
                     folder="C:\\", wait=False, env={"LC_ALL": LOCALES[language]})
    with t.driver() as driver:
        confirm = wait_window(t, driver, lambda w: w.title.startswith(TEXTS[language]["untitle"]) and
                              any(KEY_WORDS[language]["confirm"] in x for x in w.texts()), "the uninstaller's page")
        press(t, driver, confirm, NEXT)
    return process


@case("boxes: the uninstaller while tabulka runs (6): Cancel, in both languages and silently, leaves the install "
      "whole; a file that cannot be removed (8) is said so", chain="boxes of the uninstaller")
def box_uninstall_running(t):
    t.status("installed for me: status 0", t.setup("/S"), 0)
    before = sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)
    answer = run_tabulka(t, MINE)
    for language in ("cs", "en"):
        box_case(t, language, TEXTS[language]["un running"], lambda: uninstalled_by_its_page(t, language),
                 STATUS_RUNNING, button=IDCANCEL)
    status = t.wine([MINE + "\\uninstall.exe"] + windows_words("/S _?=" + MINE), folder="C:\\")
    t.check("silently: status 6", status == STATUS_RUNNING, status)
    t.check("the install and its records whole", (sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)) == before)
    t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
    folder_in_place(t, MINE + "\\README.txt")
    process = uninstalled_by_its_page(t, "en")
    with t.driver() as driver:
        box = message_box(t, driver, TEXTS["en"]["un left"].format(folder=MINE))
        no_nsis_box(t, driver.windows())
        press(t, driver, box, IDOK)
        press(t, driver, page_of(t, driver, "en", "Complete", title=TEXTS["en"]["untitle"]), NEXT)
        status = t.prefix.finish(process, "the uninstaller")
        t.check("a file that could not be removed said so: status 8", status == STATUS_UNWRITABLE, status)
    left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("the rest uninstalled: only README.txt's folder and the uninstaller run in place left, no entries or "
            "records", holds(t.path(MINE), ["README.txt", "uninstall.exe"]) and left == [],
            repr((os.listdir(t.path(MINE)), left)))


@case("boxes: tabulka.exe that cannot be made though nothing is in its place, a paper or the uninstaller that cannot "
      "be written (8), silently: no entries, nothing recorded", chain="boxes of files that cannot be made")
def box_cannot_be_made(t):
    folder = "C:\\Apps\\tabulka"
    os.makedirs(t.path(folder))
    # A link into a folder that is not there: nothing that Windows sees in tabulka.exe's
    # place, and nothing can be made there.
    os.symlink("missing/tabulka.exe", t.path(folder + "\\tabulka.exe"))
    status = t.setup("/S", "/D=" + folder)
    t.status("tabulka.exe: status 8", status, STATUS_UNWRITABLE)
    left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("tabulka.exe: nothing written beside the link, nothing recorded, no entries",
            holds(t.path(folder), ["tabulka.exe"]) and left == [], repr((os.listdir(t.path(folder)), left)))
    for name in ("README.txt", "uninstall.exe"):
        # Alone in a folder otherwise empty.
        shutil.rmtree(t.path(folder))
        folder_in_place(t, folder + "\\" + name)
        t.status("%s: status 8" % name, t.setup("/S", "/D=" + folder), STATUS_UNWRITABLE)
        left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL, "HKCU\\" + APP_PATHS))
        t.check("%s: nothing recorded, no entries" % name, left == [], repr(left))


def ended_silently(t, process, what):
    """The status of a silent run, which no box may hold; where one still runs after the
    limit of a program, None, with a failed check that says what was on screen, and the
    prefix ended."""
    try:
        return t.prefix.finish(process, what)
    except named_cases.Limit as limit:
        t.check("%s ended by itself, no box waiting for a click" % what, False, limit.found)
        return None


@case("boxes: the uninstaller while tabulka runs, Retry after it ended uninstalls with 0; silently, a file that "
      "cannot be removed is said with 8, no box waiting", chain="boxes of the uninstaller, retried")
def box_uninstall_retry(t):
    t.status("installed for me: status 0", t.setup("/S"), 0)
    answer = run_tabulka(t, MINE)
    process = uninstalled_by_its_page(t, "en")
    with t.driver() as driver:
        box = message_box(t, driver, TEXTS["en"]["un running"])
        t.check("Retry and Cancel", sorted(c["id"] for c in box.buttons()) == [IDCANCEL, IDRETRY])
        again = retried(t, driver, process, box, TEXTS["en"]["un running"])
        if again is None:
            return
        t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
        press(t, driver, again, IDRETRY)
        press(t, driver, page_of(t, driver, "en", "Complete", title=TEXTS["en"]["untitle"]), NEXT)
        t.status("Retry after tabulka ended: status 0", t.prefix.finish(process, "the uninstaller"), 0)
    left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("uninstalled: only the uninstaller run in place left, no entries or records",
            holds(t.path(MINE), ["uninstall.exe"]) and left == [], repr((os.listdir(t.path(MINE)), left)))
    t.status("installed again: status 0", t.setup("/S"), 0)
    folder_in_place(t, MINE + "\\README.txt")
    process = t.wine([MINE + "\\uninstall.exe"] + windows_words("/S _?=" + MINE), folder="C:\\", wait=False)
    status = ended_silently(t, process, "the silent uninstaller")
    if status is None:
        return
    t.status("silently, a file that could not be removed: status 8", status, STATUS_UNWRITABLE)
    left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("the rest uninstalled", holds(t.path(MINE), ["README.txt", "uninstall.exe"]) and left == [],
            repr((os.listdir(t.path(MINE)), left)))


@case("boxes: the uninstaller whose uninstall.exe is still held, as by the copy that started it on a loaded machine, "
      "says so in its box; one whose uninstall.exe is free does not wait for it", chain="boxes of a held uninstaller")
def box_uninstaller_held(t):
    t.status("installed for me: status 0", t.setup("/S"), 0)
    with t.driver() as holder:
        t.check("uninstall.exe held", holder.hold(MINE + "\\uninstall.exe"))
        process = uninstalled_by_its_page(t, "en", in_place=False)
        with t.driver() as driver:
            # It waits for uninstall.exe for as long as a copy takes to end, ten seconds.
            box = message_box(t, driver, TEXTS["en"]["un left"].format(folder=MINE))
            press(t, driver, box, IDOK)
            press(t, driver, page_of(t, driver, "en", "Complete", title=TEXTS["en"]["untitle"]), NEXT)
            t.prefix.finish(process, "the uninstaller")
    left = remains(t, (), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("the rest uninstalled, uninstall.exe left", holds(t.path(MINE), ["uninstall.exe"]) and left == [],
            repr((os.listdir(t.path(MINE)), left)))
    os.remove(t.path(MINE + "\\uninstall.exe"))
    t.status("installed again: status 0", t.setup("/S"), 0)
    began = time.monotonic()
    t.status("the quiet uninstall: status 0", t.wine([MINE + "\\uninstall.exe", "/S"], folder="C:\\"), 0)
    took = time.monotonic() - began
    # It takes about a second; waiting for a copy that has ended would take ten more.
    t.check("the quiet uninstall and its copy ended within 6 s", took < 6, "%.1f s" % took)
    t.check("nothing left", not os.path.exists(t.path(MINE)), listing(t.path(MINE)))
