"""The installer's message boxes, each with its status: the other mode installed (3),
rights refused (4), no install in the folder given (5), tabulka running (6) and a folder
that cannot be made (7)."""
import os
import shutil
import time

from installer_checker.context import case
from installer_checker.expected import IDCANCEL, IDOK, IDRETRY, KEY_WORDS, LOCALES, MINE, NEXT, SYSTEM, TEXTS, \
    UNINSTALL
from installer_checker.installs import holds, none_left, remains, sums
from installer_checker.programs import run_tabulka
from installer_checker.screens import box_case, choose, finish_page, folder_field, message_box, no_nsis_box, \
    page_of, press, wait_window
from installer_checker.windows import describe


@case("boxes: installed for me already (3), in English and Czech, from /AllUsers and from the first page",
      chain="boxes of the other mode")
def box_other_mode(t):
    t.check("installed for me: status 0", t.setup("/S") == 0)
    for language in ("en", "cs"):
        box_case(t, language, TEXTS[language]["has current"],
                 lambda: t.setup("/AllUsers", language=language, wait=False), 3)
    process = t.setup(wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, "en", TEXTS["en"]["mode"])
        choose(t, driver, first, "en", "all")
        press(t, driver, first, NEXT)
        box = message_box(t, driver, TEXTS["en"]["has current"])
        press(t, driver, box, IDOK)
        t.check("from the first page: status 3", t.prefix.finish(process, "the setup") == 3)
    t.check("uninstalled: status 0", t.wine([MINE + "\\uninstall.exe", "/S"], folder="C:\\") == 0)
    t.check("for all users: status 0", t.setup("/S", "/AllUsers") == 0)
    box_case(t, "en", TEXTS["en"]["has all"], lambda: t.setup("/CurrentUser", wait=False), 3)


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
        box_case(t, language, TEXTS[language]["refused"], run, 4)
    none_left(t)


@case("boxes: no all-users install in the folder given with _?= (5), nothing removed",
      chain="boxes of the wrong folder")
def box_not_this(t):
    t.check("for all users: status 0", t.setup("/S", "/AllUsers") == 0)
    os.makedirs(t.path("C:\\Unpacked"))
    shutil.copy(os.path.join(t.run.unpacked, "tabulka.exe"), t.path("C:\\Unpacked"))
    before = sums(t.path(SYSTEM))
    box_case(t, "en", TEXTS["en"]["not this"].format(folder="C:\\Unpacked"),
             lambda: t.wine([SYSTEM + "\\uninstall.exe", "_?=C:\\Unpacked"], folder="C:\\", wait=False,
                            env={"LC_ALL": LOCALES["en"]}), 5)
    t.check("the folder and the install whole", holds(t.path("C:\\Unpacked"), ["tabulka.exe"]) and
            sums(t.path(SYSTEM)) == before)


@case("boxes: tabulka running: Retry while it runs asks again, Retry after it ended upgrades with 0",
      chain="boxes of a running tabulka")
def box_running_retry(t):
    t.check("an older install: status 0", t.setup("/S", setup="old") == 0)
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
        press(t, driver, box, IDRETRY)
        again = wait_window(t, driver, lambda w: w.handle != box.handle and TEXTS["en"]["running"] in w.texts(),
                            "the box again after Retry")
        t.check("Retry while tabulka runs: the box again", again is not None)
        t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
        press(t, driver, again, IDRETRY)
        done = finish_page(t, driver, "en")
        press(t, driver, done, NEXT)
        t.check("Retry after tabulka ended: status 0", t.prefix.finish(process, "the setup") == 0)
    t.check("the new launcher installed", open(os.path.join(t.path(MINE), "tabulka-launcher.exe"), "rb").read() ==
            open(os.path.join(t.run.unpacked, "tabulka-launcher.exe"), "rb").read())


@case("boxes: tabulka running, in Czech: Cancel ends with 6 and leaves the old install as it was",
      chain="boxes of a running tabulka, cancelled")
def box_running_cancel(t):
    t.check("an older install: status 0", t.setup("/S", setup="old") == 0)
    before = sums(t.path(MINE))
    answer = run_tabulka(t, MINE)

    def run():
        process = t.setup(language="cs", wait=False)
        with t.driver() as driver:
            press(t, driver, page_of(t, driver, "cs", TEXTS["cs"]["mode"]), NEXT)
            press(t, driver, page_of(t, driver, "cs", KEY_WORDS["cs"]["folder"]), NEXT)
        return process
    box_case(t, "cs", TEXTS["cs"]["running"], run, 6, button=IDCANCEL)
    t.check("every file of the old install as it was", sums(t.path(MINE)) == before)
    answer()


@case("boxes: /D= under a file, interactively: the folder page says so, its Install off",
      chain="boxes of a folder that cannot be made")
def box_bad_folder(t):
    os.makedirs(t.path("C:\\Apps"))
    open(t.path("C:\\Apps\\a-file"), "w").write("a file\n")
    folder = "C:\\Apps\\a-file\\tabulka"
    process = t.setup("/D=" + folder, wait=False)
    with t.driver() as driver:
        press(t, driver, page_of(t, driver, "en", TEXTS["en"]["mode"]), NEXT)
        box = message_box(t, driver, TEXTS["en"]["bad folder"].format(folder=folder))
        press(t, driver, box, IDOK)
        page = page_of(t, driver, "en", KEY_WORDS["en"]["folder"], field=True, button=IDCANCEL)
        time.sleep(0.3)
        page = next(w for w in driver.windows() if w.handle == page.handle)
        t.check("the folder page stays, with the folder given and Install off",
                folder_field(page) == folder and not page.button(NEXT)["enabled"], describe([page]))
        press(t, driver, page, IDCANCEL)
        t.check("cancelled: status 1", t.prefix.finish(process, "the setup") == 1)
    left = remains(t, (MINE,), (), ("HKCU\\" + UNINSTALL,))
    t.check("nothing installed", left == [], repr(left))
