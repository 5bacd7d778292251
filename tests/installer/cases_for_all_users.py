"""The install for all users, silent: once under a stand-in of Windows' UAC (the "uac"
test build, which asks for rights as UAC does and can be told to refuse them) and once
with Wine's full token, each case in both."""
import os
import shutil

from installer.context import case
from installer.expected import MINE, STATUS_NO_RIGHTS, STATUS_OTHER_MODE, STATUS_REFUSED, STATUS_RUNNING, SYSTEM, \
    TEXTS, UNINSTALL
from installer.installs import UAC_LOG, asked_of, for_all, holds, listing, menu_of, none_left, sums, \
    windows_words
from installer.programs import run_tabulka
from installer.screens import box_case


def elevation_cases(label, what):
    setup = "uac" if label == "uac" else "shipped"
    answering = "uac" if label == "uac" else "answering"
    chain = "for all users, " + what

    def named(text):
        return "%s: %s" % (what, text)

    @case(named("for all users, silent, then upgraded; uninstalled by its uninstaller run directly"), chain=chain)
    def silent_all(t):
        t.status("status 0", t.setup("/S", "/AllUsers", setup=setup, env=UAC_LOG if label == "uac" else None), 0)
        for_all(t, SYSTEM)
        if label == "uac":
            asked = asked_of(t)
            t.check("asked of Windows, as UAC sees it: the account type, rights by the verb runas, then the account "
                    "type in the copy with them", asked == ["account type", "runas", "account type"], repr(asked))
        t.status("upgraded without a switch: status 0", t.setup("/S", setup=setup), 0)
        for_all(t, SYSTEM)
        t.status("uninstalled: status 0", t.wine([SYSTEM + "\\uninstall.exe", "/S"], folder=SYSTEM), 0)
        none_left(t)

    @case(named("for all users with /D=, upgraded in that folder without it; uninstalled by Settings > Apps' quiet "
                "command"), start=silent_all)
    def given_all(t):
        t.status("status 0", t.setup("/S", "/AllUsers", "/D=C:\\Apps\\tabulka", setup=setup), 0)
        for_all(t, "C:\\Apps\\tabulka")
        t.status("upgraded with /AllUsers alone: status 0", t.setup("/S", "/AllUsers", setup=setup), 0)
        for_all(t, "C:\\Apps\\tabulka")
        t.check("nothing in Program Files", not os.path.exists(t.path(SYSTEM)), listing(t.path(SYSTEM)))
        words = windows_words(t.value("HKLM\\" + UNINSTALL, "QuietUninstallString"))
        t.status("uninstalled: status 0", t.wine(words, folder="C:\\"), 0)
        none_left(t)

    @case(named("the all-users uninstaller's own status, started as its copy is, with _?="),
          start=given_all)
    def in_place(t):
        t.status("installed: status 0", t.setup("/S", "/AllUsers", setup=setup), 0)
        # _?= takes the folder unquoted, its blank too.
        status = t.wine([SYSTEM + "\\uninstall.exe"] + windows_words("/S _?=" + SYSTEM), folder="C:\\")
        # Run in place, the uninstaller cannot remove itself: whoever starts it so removes it.
        t.check("status 0, everything gone but uninstall.exe", status == 0 and holds(t.path(SYSTEM), [
            "uninstall.exe"]) and not os.path.exists(menu_of(t, True)) and t.absent("HKLM\\" + UNINSTALL),
            (status, listing(t.path(SYSTEM))))
        shutil.rmtree(t.path(SYSTEM))

    @case(named("the uninstaller given _?= a folder without uninstall.exe: status 5, that folder and the install "
                "whole"),
          start=in_place)
    def not_this(t):
        t.status("installed: status 0", t.setup("/S", "/AllUsers", setup=setup), 0)
        unpacked = t.path("C:\\Unpacked")
        os.makedirs(unpacked)
        for name in ("tabulka.exe", "README.txt"):
            shutil.copy(os.path.join(t.run.unpacked, name), unpacked)
        before = sums(unpacked), sums(t.path(SYSTEM)), listing(menu_of(t, True)), t.prefix.values("HKLM\\" + UNINSTALL)
        status = t.wine([SYSTEM + "\\uninstall.exe", "/S", "_?=C:\\Unpacked"], folder="C:\\")
        t.check("status 5", status == STATUS_NO_RIGHTS, status)
        t.check("the folder without uninstall.exe whole", sums(unpacked) == before[0])
        after = sums(t.path(SYSTEM)), listing(menu_of(t, True)), t.prefix.values("HKLM\\" + UNINSTALL)
        t.check("the install, its entries and records whole", after == before[1:])

    @case(named("an all-users upgrade while its tabulka runs: status 6 from the copy with rights, nothing "
                "changed"),
          start=not_this)
    def running_all(t):
        before = sums(t.path(SYSTEM))
        answer = run_tabulka(t, SYSTEM)
        status = t.setup("/S", setup=setup)
        t.check("status 6", status == STATUS_RUNNING, status)
        t.check("the install as it was", sums(t.path(SYSTEM)) == before)
        t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
        t.status("uninstalled: status 0", t.wine([SYSTEM + "\\uninstall.exe", "/S"], folder=SYSTEM), 0)
        none_left(t)

    @case(named("the other mode refused with status 3, both ways"),
          start=running_all)
    def other_mode(t):
        t.status("for me: status 0", t.setup("/S", setup=setup), 0)
        status = t.setup("/S", "/AllUsers", setup=setup)
        t.check("all users over mine: status 3, nothing for all users", status == STATUS_OTHER_MODE and t.absent(
            "HKLM\\" + UNINSTALL), status)
        t.status("uninstalled: status 0", t.wine([MINE + "\\uninstall.exe", "/S"], folder="C:\\"), 0)
        t.status("for all users: status 0", t.setup("/S", "/AllUsers", setup=setup), 0)
        status = t.setup("/S", "/CurrentUser", setup=setup)
        t.check("mine over all users': status 3, nothing for me", status == STATUS_OTHER_MODE and
                t.absent("HKCU\\" + UNINSTALL) and not os.path.exists(t.path(MINE)), status)
        t.status("uninstalled: status 0", t.wine([SYSTEM + "\\uninstall.exe", "/S"], folder=SYSTEM), 0)
        none_left(t)

    @case(named("the first page's change to all users, without and with /D=, as the test build answers it"),
          start=other_mode)
    def answered(t):
        t.status("status 0", t.setup("/S", "/Answer=all", setup=answering), 0)
        for_all(t, SYSTEM)
        t.status("uninstalled: status 0", t.wine([SYSTEM + "\\uninstall.exe", "/S"], folder="C:\\"), 0)
        t.status("with /D=: status 0", t.setup("/S", "/Answer=all", "/D=C:\\Apps\\tabulka", setup=answering), 0)
        for_all(t, "C:\\Apps\\tabulka")
        t.status("uninstalled: status 0", t.wine(["C:\\Apps\\tabulka\\uninstall.exe", "/S"], folder="C:\\"), 0)
        none_left(t)

    if label == "uac":
        @case(named("a refused prompt: status 4, nothing installed"), start=answered)
        def refused(t):
            status = t.setup("/S", "/AllUsers", setup="uac", env={"TABULKA_UAC": "refuse"})
            t.check("status 4", status == STATUS_REFUSED, status)
            none_left(t)

        @case(named("rights that the copy started for them has not, as UAC turned off gives a standard user: status "
                    "5, its box, nothing installed"), start=refused)
        def not_granted(t):
            status = t.setup("/S", "/AllUsers", setup="uac", env={"TABULKA_UAC": "nothing"})
            t.check("silently: status 5, without a wait on a box", status == STATUS_NO_RIGHTS, status)
            none_left(t)
            for language in ("en", "cs"):
                box_case(t, language, TEXTS[language]["refused"],
                         lambda: t.setup("/AllUsers", setup="uac", language=language, wait=False,
                                         env={"TABULKA_UAC": "nothing"}), STATUS_NO_RIGHTS)
            none_left(t)


elevation_cases("uac", "under UAC")
elevation_cases("full", "with a full token")
