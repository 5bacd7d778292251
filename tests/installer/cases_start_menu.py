"""The Start menu entry's window, run as a person runs it: tabulka in Documents, a failed
open, no Documents folder, Ctrl+C and Ctrl+Break, a key typed ahead, under an English and
a Czech Windows, and an upgrade while the window waits. The cases go on from the current
user's silent install, and the install's upgrade goes on from them."""
import os
import re

from installer.context import case
from installer.expected import LOCALES, MINE, STATUS_RUNNING, TABLE
from installer.installs import DOCUMENTS, changed, documents_at, launcher, sums
from installer.programs import at_console

PRESS_ANY_KEY = "Press any key to close this window..."
PRESS_ANY_KEY_CS = "Okno zavřete stisknutím libovolné klávesy..."


def own_line(prompt, shown):
    """Whether the prompt for a key begins a line, right after a line that holds text."""
    return re.search(r"[^\n]\n" + re.escape(prompt), shown) is not None


@case("the Start menu entry: a run in Documents, redirected to a folder with Czech letters and a space",
      start="a silent install for the current user: every file, entry and record")
def entry_run(t):
    os.makedirs(t.path(DOCUMENTS))
    documents_at(t, DOCUMENTS)
    open(os.path.join(t.path(DOCUMENTS), "mine.txt"), "w").write("a table of the user\n")
    status, shown = at_console(t, launcher(t), ["90\r", "tab\r"])
    t.check("status 0", status == 0, status)
    for name in ("tab.csv", "kopie.txt"):
        path = os.path.join(t.path(DOCUMENTS), name)
        t.check("%s in Documents, the table with CR LF" % name,
                os.path.exists(path) and open(path, "rb").read() == TABLE)
    own = os.path.join(t.run.env["HOME"], "Documents")
    t.check("nothing in the profile's own Documents", not os.listdir(own), os.listdir(own))
    t.check("the prompt for a key on a line of its own, no blank line before it", own_line(PRESS_ANY_KEY, shown),
            repr(shown[-200:]))


@case("the Start menu entry after a failed open: the message and the prompt for a key on lines of their own",
      start=entry_run)
def entry_failed(t):
    status, shown = at_console(t, launcher(t), ["90\r", "nowhere/tab\r"])
    t.check("status 255", status == 255, status)
    t.check("the message, then the prompt on a line of its own",
            re.search(r"nelze otevrit\n" + re.escape(PRESS_ANY_KEY), shown) is not None, repr(shown[-200:]))


@case("the Start menu entry without a Documents folder: it says so and waits, and runs nothing",
      start=entry_failed)
def entry_no_documents(t):
    documents_at(t, "C:\\Data\\missing")
    status, shown = at_console(t, launcher(t), [])
    t.check("status 1, saying that Documents cannot be found",
            status == 1 and "The Documents folder cannot be found" in shown, repr((status, shown[-200:])))
    t.check("no table in the install folder", not os.path.exists(os.path.join(t.path(MINE), "tab.csv")))
    documents_at(t, DOCUMENTS)


def interrupted(key, start):
    """Ctrl+C, typed at the terminal, or Ctrl+Break, sent by the driver, at the first
    prompt: tabulka ends and the window waits for a key."""
    @case("the Start menu entry: %s at the first prompt ends tabulka, and the window stays open" % key, start=start)
    def entry_interrupted(t):
        if key == "Ctrl+C":
            _, shown = at_console(t, launcher(t), ["\x03"], no_key=True)
        else:
            _, shown = at_console(t, launcher(t), [""], interrupt=True)
        t.check("tabulka ended at its first prompt, the window waited for a key",
                "Zadej jmeno" not in shown and PRESS_ANY_KEY in shown, repr(shown[-200:]))
    return entry_interrupted


entry_ctrl_c = interrupted("Ctrl+C", entry_no_documents)
entry_ctrl_break = interrupted("Ctrl+Break", entry_ctrl_c)


@case("the Start menu entry: an Enter typed while tabulka runs does not close the window, a key after the prompt does",
      start=entry_ctrl_break)
def entry_typed_ahead(t):
    status, shown = at_console(t, launcher(t), ["90\r", "tab\r\r"])
    t.check("status 0 after the key pressed at the prompt", status == 0, repr((status, shown[-200:])))


@case("the Start menu entry under a Czech Windows, and an upgrade while its window waits for a key: status 6, the "
      "install as it was, byte for byte", chain="an upgrade while the Start menu's window waits")
def entry_upgraded(t):
    t.status("installed: status 0", t.setup("/S"), 0)
    os.makedirs(t.path(DOCUMENTS))
    documents_at(t, DOCUMENTS)
    before = sums(t.path(MINE))
    upgraded = []
    czech = dict(t.prefix.env, LC_ALL=LOCALES["cs"])
    status, shown = at_console(t, launcher(t), ["90\r", "tab\r"], env=czech,
                               meanwhile=lambda: upgraded.append(t.setup("/S", setup="old")))
    t.check("an older install's setup while the window waits: status 6", upgraded == [STATUS_RUNNING], repr(upgraded))
    differ = changed(t.path(MINE), before)
    t.check("every file of the install as it was", differ == [], differ)
    t.check("the window closed by its key afterwards: status 0", status == 0, repr((status, shown[-200:])))
    t.check("under a Czech Windows: the table in Documents, the prompt for a key in Czech on a line of its own",
            open(os.path.join(t.path(DOCUMENTS), "tab.csv"), "rb").read() == TABLE and
            own_line(PRESS_ANY_KEY_CS, shown), repr(shown[-200:]))
