"""Failures: no WebAssembly, no JavaScript, a run that stops midway."""
import re

from named_cases import Limit
from page.context import WAIT_SECONDS, case, wait
from page.expected import NAME_PROMPT, STATUS, WORDS
from page.console import copy_with, failure, focused, new_run, open_page, panel, play, result_shown


@case("without WebAssembly: the page's own explanation, in English and Czech")
def without_webassembly(t):
    t.engine.open("file://" + copy_with(t, "no-webassembly", "delete window.WebAssembly;"))
    for language in ("en", "cs"):
        if language == "cs":
            t.engine.click('#languages [lang="cs"]')
        said = wait(lambda: failure(t), "the page's word on WebAssembly")
        t.check("%s: the explanation, the box disabled" % language,
                said["text"] == WORDS[language]["webassembly"] and said["disabled"], repr(said["text"]))
        t.check("%s: no other error text" % language,
                not re.search(r"Error|undefined|could not start|nemohla", said["page"]), repr(said["page"][:300]))


@case("WebAssembly refused once the page has loaded: tabulka could not start, in the page's words")
def refused(t):
    refuse = "WebAssembly.instantiate = function () { return Promise.reject(new Error('refused')); };"
    t.engine.open("file://" + copy_with(t, "refused", refuse))
    said = wait(lambda: failure(t), "the page's word on the program that did not start")
    t.check("the page says tabulka could not start, the box disabled",
            said["text"].startswith(WORDS["en"]["unstarted"]) and said["disabled"], repr(said["text"]))
    t.check("New run offered, the focus on the page's word", said["again"] and said["focus"] == "failed", repr(said))


# Makes the page's hook for the program's reads throw at its second read, or FS.readFile
# throw, in the first run alone.
DYING = """Object.defineProperty(window, 'createTabulka', { configurable: true,
  get: function () { return window.madeTabulka; },
  set: function (made) {
    window.runs = 0;
    window.madeTabulka = function (settings) {
      if (window.runs++ > 0) return made(settings);
      var reads = 0, read = settings.readInput;
      if (%s) settings.readInput = function (room, give) {
        if (++reads > 1) throw new Error('planted');
        read(room, give); };
      return made(settings).then(function (module) {
        if (!%s) module.FS.readFile = function () { throw new Error('planted'); };
        return module;
      });
    };
  } });"""


# Whether each element named by its id shows: not hidden, and with a box of its own.
SHOWN = """return %s.map(function (id) {
  var element = document.getElementById(id);
  return !element.closest('[hidden]') && element.getClientRects().length > 0; });"""


@case("a run that stops midway: the page's words, the input disabled, New run")
def stops(t):
    for what, output in (("the program's read", "true"), ("a file's read", "false")):
        open_page(t, copy_with(t, "dying", DYING % (output, output)))
        t.engine.type("90")
        t.engine.press_enter()
        if output == "false":
            wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
            t.engine.type("tab")
            t.engine.press_enter()
        try:
            wait(lambda: failure(t) or result_shown(t), "the page's word on the run that stopped")
        except Limit:
            pass
        said = failure(t)
        t.check("%s failing: the run's stop in the page's words, the box disabled, no exit status" % what,
                said is not None and said["text"].startswith(WORDS["en"]["stopped"]) and said["disabled"]
                and "Exit status" not in said["page"] and "undefined" not in said["page"],
                repr(said or t.js("return document.getElementById('status').textContent")
                     or "no word in %d s" % WAIT_SECONDS))
        if said is None:
            continue
        t.check("%s failing: New run offered, with the focus" % what, said["again"] and said["focus"] == "again",
                repr(said))
        shown = t.js(SHOWN % "['status', 'files-heading', 'failed']")
        t.check("%s failing: the empty status and files' heading hidden, the failure shown" % what,
                shown == [False, False, True], repr(shown))
        new_run(t)
        t.check("%s failing: New run starts clean" % what, failure(t) is None and focused(t) == "line")
        played = play(t, [("line", "90"), ("line", "tab")], fetch=False)
        t.check("%s failing: the new run ends well" % what, played.status == STATUS["en"][0], repr(played.status))
        shown = t.js(SHOWN % "['status', 'files-heading', 'failed']")
        t.check("%s failing: the new run's status and files' heading shown, the failure not" % what,
                shown == [True, True, False], repr(shown))


# Holds the program back until the case calls window.startTabulka(), as a slow phone
# starts it late.


@case("without JavaScript: the page says so, and shows no console and no empty box", ("chromium",), "nojs")
def without_javascript(t):
    seen = t.js("""function shows(e) {
        return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'; }
      return { words: Array.prototype.map.call(document.querySelectorAll('noscript p'), function (p) {
                 return p.textContent; }),
               shown: ['panel', 'typing', 'result', 'about', 'languages', 'failed'].filter(function (id) {
                 return shows(document.getElementById(id)); }),
               blank: Array.prototype.filter.call(document.querySelectorAll('button, summary, a, p, li'), function (e) {
                 return shows(e) && e.textContent.trim() === '' && !e.closest('.manual');
               }).map(function (e) { return e.outerHTML.slice(0, 60); }) };""")
    t.check("the noscript words in English and Czech, naming JavaScript and a web address",
            len(seen["words"]) == 2 and all("JavaScript" in p for p in seen["words"])
            and "web address" in seen["words"][0] and "webové adresy" in seen["words"][1], repr(seen["words"]))
    t.check("no console, box, result, about line, switch or failure shown", seen["shown"] == [], repr(seen["shown"]))
    t.check("no blank control or paragraph", seen["blank"] == [], repr(seen["blank"]))
