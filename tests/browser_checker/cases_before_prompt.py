"""Before the first prompt: what is typed before the program reads waits for it."""
from named_cases import Limit
from browser_checker.context import case, wait
from browser_checker.expected import STATUS
from browser_checker.console import copy_with, download, failure, native, offered, panel, result_shown, send, typed_of


HELD_BACK = """Object.defineProperty(window, 'createTabulka', { configurable: true,
  get: function () { return window.madeTabulka; },
  set: function (made) {
    window.madeTabulka = function (settings) {
      return made(settings).then(function (module) {
        return new Promise(function (resolve) { window.startTabulka = function () { resolve(module); }; });
      });
    };
  } });"""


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
