"""The current user's install, silent: every file, entry and record, its upgrade, the
other mode refused, the entries' language, /D= and folders that cannot be made, and an
upgrade while tabulka runs, also when it starts between the check and the copy."""
import os
import re
import subprocess

from installer.context import case
from installer.expected import APP_PATHS, FILES, MINE, STATUS_BAD_FOLDER, STATUS_OTHER_MODE, STATUS_RUNNING, SYSTEM, \
    UNINSTALL
from installer.installs import ENTRIES, changed, fields, holds, installed_for_me, listing, menu_of, remains, \
    sums
from installer.prefix import LIMIT
from installer.programs import run_tabulka


@case("a silent install for the current user: every file, entry and record", chain="one user")
def silent_user(t):
    t.status("status 0", t.setup("/S"), 0)
    programs, menu = t.path(MINE), menu_of(t)
    installed_for_me(t)
    for paper in ("README.txt", "LICENSE.txt"):
        text = open(os.path.join(programs, paper), "rb").read()
        t.check("%s with CR LF line ends" % paper, text.count(b"\r\n") == text.count(b"\n"))
    entry = fields(os.path.join(menu, "tabulka.lnk"))
    t.check("the entry tabulka runs the launcher in the install folder with tabulka.exe's icon",
            entry == [MINE + "\\tabulka-launcher.exe", MINE, "", MINE + "\\tabulka.exe"], entry)
    for entry, page in (("tabulka manual (English).lnk", "tabulka.html"),
                        ("tabulka manual (Czech).lnk", "tabulka.cs.html")):
        t.check("%s opens %s" % (entry, page), fields(os.path.join(menu, entry))[0] == MINE + "\\" + page)
    record = t.prefix.values("HKCU\\" + UNINSTALL)
    expected = {"DisplayName": "tabulka", "DisplayVersion": t.run.version, "Publisher": "The tabulka authors",
                "InstallLocation": MINE, "DisplayIcon": MINE + "\\tabulka.exe",
                "UninstallString": '"%s\\uninstall.exe"' % MINE,
                "QuietUninstallString": '"%s\\uninstall.exe" /S' % MINE, "NoModify": "0x1", "NoRepair": "0x1"}
    wrong = {name: record.get(name) for name in expected if record.get(name) != expected[name]}
    t.check("every value of Settings > Apps' record", wrong == {}, repr(wrong))
    size = int(record.get("EstimatedSize", "0x0"), 16)
    t.check("an estimated size, %d KiB" % size, size > 0)
    t.check("Win+R tabulka starts the launcher", t.value("HKCU\\" + APP_PATHS) == MINE + "\\tabulka-launcher.exe",
            t.value("HKCU\\" + APP_PATHS))


@case("an upgrade: one uninstall entry, the same folder",
      start="the Start menu entry: an Enter typed while tabulka runs does not close the window, a key after the "
            "prompt does")
def upgrade_user(t):
    t.status("status 0", t.setup("/S"), 0)
    listed = subprocess.run(["wine", "reg", "query", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"],
                            env=t.prefix.env, capture_output=True, text=True, errors="replace").stdout
    t.check("one uninstall entry", len(re.findall(r"\\tabulka\r?$", listed, re.M)) == 1, listed[-300:])
    t.check("the files in the same folder", holds(t.path(MINE), FILES), listing(t.path(MINE)))


@case("all users over the current user's install: refused with status 3, nothing changed",
      start=upgrade_user)
def all_over_mine(t):
    status = t.setup("/S", "/AllUsers")
    t.check("status 3, no all-users record or folder", status == STATUS_OTHER_MODE and
            t.absent("HKLM\\" + UNINSTALL) and not os.path.exists(t.path(SYSTEM)), status)
    installed_for_me(t)


@case("English, then Czech: one set of entries, in Czech",
      start=all_over_mine)
def czech_entries(t):
    t.status("status 0", t.setup("/S", language="cs"), 0)
    t.check("the entries in Czech alone", holds(menu_of(t), ENTRIES["cs"]), listing(menu_of(t)))


@case("/D= for the current user, kept by an upgrade, uninstalled", chain="/D= for the current user")
def given_user(t):
    folder = "C:\\Apps\\tabulka-jen-pro-mě"
    # Wine quotes a word with a blank, and NSIS takes /D= only unquoted: the folders have none.
    t.status("status 0", t.setup("/S", "/D=" + folder), 0)
    installed_for_me(t, folder)
    t.check("nothing in the default folder", not os.path.exists(t.path(MINE)))
    t.status("an upgrade without /D=: status 0", t.setup("/S"), 0)
    installed_for_me(t, folder)
    t.status("uninstalled: status 0", t.wine([folder + "\\uninstall.exe", "/S"], folder="C:\\"), 0)
    left = remains(t, (folder,), (menu_of(t),), ("HKCU\\" + UNINSTALL,))
    t.check("nothing left", left == [], repr(left))


@case("/D= naming a file, or a folder under a file: status 7 in both modes, nothing installed, no rights asked",
      chain="folders that cannot be made")
def given_file(t):
    os.makedirs(t.path("C:\\Apps"))
    open(t.path("C:\\Apps\\a-file"), "w").write("a file, not a folder\n")
    for folder in ("C:\\Apps\\a-file", "C:\\Apps\\a-file\\tabulka"):
        for switches in ((), ("/AllUsers",)):
            status = t.setup("/S", *switches, "/D=" + folder)
            t.check("%s %s: status 7" % (" ".join(switches) or "for me", folder), status == STATUS_BAD_FOLDER, status)
    # The stand-in refuses the prompt: status 4 would say that rights were asked for.
    status = t.setup("/S", "/AllUsers", "/D=C:\\Apps\\a-file\\tabulka", setup="uac",
                     env={"TABULKA_UAC": "refuse"})
    t.check("under UAC, refused before any prompt: status 7", status == STATUS_BAD_FOLDER, status)
    left = remains(t, (MINE, SYSTEM), (), ("HKCU\\" + UNINSTALL, "HKLM\\" + UNINSTALL))
    t.check("nothing installed anywhere, the file as it was", left == [] and
            open(t.path("C:\\Apps\\a-file")).read() == "a file, not a folder\n", repr(left))


@case("a silent upgrade while tabulka runs: status 6, the old install as it was, byte for byte",
      chain="an upgrade while tabulka runs")
def running_silent(t):
    t.status("an older install, of another launcher: status 0", t.setup("/S", setup="old"), 0)
    before = sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)
    answer = run_tabulka(t, MINE)
    status = t.setup("/S")
    t.check("status 6", status == STATUS_RUNNING, status)
    differ = changed(t.path(MINE), before[0])
    t.check("every file of the old install as it was", differ == [], differ)
    t.check("its records as they were", t.prefix.values("HKCU\\" + UNINSTALL) == before[1])
    t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())


@case("a silent upgrade with tabulka started between the check of the programs and their copy: status 6, the old "
      "install as it was, byte for byte", chain="tabulka started before the copy")
def started_before_copy(t):
    t.status("an older install: status 0", t.setup("/S", setup="old"), 0)
    before = sums(t.path(MINE)), t.prefix.values("HKCU\\" + UNINSTALL)
    paused = "C:\\paused-before-the-copy"
    process = t.setup("/S", setup="answering", env={"TABULKA_PAUSE": paused}, wait=False)
    t.prefix.wait(lambda: os.path.exists(t.path(paused)), "the setup paused between its check and its copy", LIMIT)
    answer = run_tabulka(t, MINE)
    os.remove(t.path(paused))
    # tabulka, and what Wine started it with, end before the setup's copies are waited for.
    status = t.prefix.finish(process, "the setup", settle=False)
    t.check("tabulka ran on to its end", b"Bude se ukladat do tab.csv" in answer())
    t.prefix.settle()
    t.status("status 6", status, STATUS_RUNNING)
    differ = changed(t.path(MINE), before[0])
    t.check("every file of the old install as it was", differ == [], differ)
    t.check("its records as they were", t.prefix.values("HKCU\\" + UNINSTALL) == before[1])
