"""Before the first prompt: what is typed before the program reads waits for it; and once
the page has opened, its unseen run shows, offers and takes nothing."""
import os
import time

from named_cases import Limit
from page.context import case, wait
from page.expected import PROMPTS, STATUS
from page.console import (copy_with, download, echoed, failure, native, offered, panel, result_shown, send,
                          typed_of)


HELD_BACK = """Object.defineProperty(window, 'createTabulka', { configurable: true,
  get: function () { return window.madeTabulka; },
  set: function (made) {
    window.madeTabulka = function (settings) {
      return made(settings).then(function (module) {
        return new Promise(function (resolve) { window.startTabulka = function () { resolve(module); }; });
      });
    };
  } });"""


@case("before the first prompt: the console follows answers typed ahead past its end")
def typed_ahead_followed(t):
    t.engine.open("file://" + copy_with(t, "held-back", HELD_BACK))
    wait(lambda: t.js("return typeof window.startTabulka === 'function'"), "the page, its program held back")
    where = """var panel = document.getElementById('panel');
      return { past: panel.scrollHeight > panel.clientHeight + 40,
               below: panel.scrollHeight - panel.scrollTop - panel.clientHeight };"""
    for number in range(100):
        send(t, "line", "x%d" % number)
        view = t.js(where)
        if view["past"]:
            break
    t.check("%d answers, past the console's height: the newest in view at its end" % (number + 1), view["past"] and
            view["below"] <= 1, repr(view))


@case("before the first prompt: answers, End input and Ctrl+D typed ahead, as at a console")
def typed_ahead(t):
    for what, actions, language in (("answers", [("line", "90"), ("line", "tab")], "en"),
                                    ("End input", [("end", ""), ("line", "90")], "en"),
                                    ("Ctrl+D", [("ctrl-d", ""), ("line", "90")], "cs")):
        t.engine.open("file://" + copy_with(t, "held-back", HELD_BACK))
        wait(lambda: t.js("return typeof window.startTabulka === 'function'"), "the page, its program held back")
        if language == "cs":
            t.engine.click('#languages [lang="cs"]')
        for kind, text in actions:
            send(t, kind, text)
        # The program gets what was typed up to the end of input, if any.
        given = ""
        for kind, text in actions:
            given += text + ("" if kind in ("end", "ctrl-d") else "\n")
            if kind in ("end", "ctrl-d"):
                break
        console, status, files = native(t.program, given)
        t.check("%s: nothing shown but what was typed before the program started" % what,
                panel(t) == "".join(typed_of(actions)), repr(panel(t)))
        t.js("window.startTabulka()")
        try:
            wait(lambda: failure(t) or result_shown(t), "the end of the run")
        except Limit:
            pass
        said = failure(t)
        t.check("%s: the run ended, without a failure" % what, result_shown(t) and said is None,
                repr(said and said["text"]))
        t.check("%s: the typed lines, then the native program's console" % what,
                panel(t) == "".join(typed_of(actions)) + console, repr(panel(t)) + " against " + repr(console))
        shown = t.js("return document.getElementById('status').textContent")
        t.check("%s: status %d in the page's words" % (what, status), shown == STATUS[language][status], repr(shown))
        made = {name: download(t, name) for name in offered(t)} if not said else {}
        t.check("%s: the native program's files, byte for byte" % what, made == files,
                repr(sorted(made)) + " against " + repr(sorted(files)))


def downloaded(t):
    """What the download folder holds: WebKitGTK's is its home, with hidden folders of its own."""
    return sorted(name for name in os.listdir(t.downloads) if not name.startswith("."))


# What the page shows and holds beside its console: every element, the box, the result.
PAGE_STATE = """return { elements: document.getElementsByTagName('*').length,
  line: document.getElementById('line').value, result: document.getElementById('result').hidden,
  picture: document.getElementById('picture').childNodes.length,
  files: document.querySelectorAll('#files li').length };"""


@case("once the page has opened: the program's unseen first run shows, offers and answers nothing, and a key typed"
      " meanwhile reaches the box")
def unseen_run(t):
    t.engine.open("file://" + t.page)
    wait(lambda: PROMPTS[0] in panel(t), "the first prompt")
    before, saved = t.js(PAGE_STATE), downloaded(t)
    # Typed at once: while the page runs its program unseen.
    t.engine.type("5")
    time.sleep(2)
    after = t.js(PAGE_STATE)
    t.check("the console only the first prompt", panel(t) == PROMPTS[0], repr(panel(t)))
    t.check("no element added or taken, the result hidden, no file listed, the box holding the key",
            after == dict(before, line="5"), repr(before) + " then " + repr(after))
    t.check("nothing downloaded", downloaded(t) == saved, repr(downloaded(t)))
    t.engine.type("0")
    console, status, files = native(t.program, "50\ntab\n")
    send(t, "line", "")
    wait(lambda: PROMPTS[1] in panel(t), "the name's prompt")
    send(t, "line", "tab")
    wait(lambda: result_shown(t), "the end of the run")
    t.check("the console of the key and the answers the native program's",
            panel(t) == echoed(console, ["50\n", "tab\n"]), repr(panel(t)[:200]))
    made = {name: download(t, name) for name in offered(t)}
    t.check("its files alone offered, byte for byte", made == files, repr(sorted(made)))
