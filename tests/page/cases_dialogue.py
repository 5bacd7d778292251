"""The dialogue: whole runs played as the native program is answered, compared byte for
byte; an absolute name, long answers, the console following the output, three runs in a
row."""
from named_cases import Limit
from page.context import case, wait
from page.expected import PROMPTS, STATUS, WORDS
from page.console import check_dialogue, native, new_run, open_page, panel, play


DIALOGUES = [
    ("step 90 and the name tab", [("line", "90"), ("line", "tab")]),
    ("step 1 and a Czech name", [("line", "1"), ("line", "výsledky_č")]),
    ("step 7, the answers sent with the page's Enter button", [("button", "7"), ("button", "sedm")]),
    ("step 360", [("line", "360"), ("line", "t360")]),
    ("a refused step, then a good one", [("line", "abc"), ("line", "90"), ("line", "tab")]),
    ("a name in a folder that does not exist", [("line", "90"), ("line", "nikde/tab")]),
    ("a name in a folder that the page's own folder lacks", [("line", "90"), ("line", "tmp/x")]),
    ("a name beside the page's own folder", [("line", "90"), ("line", "../x")]),
    ("the end of input before the step", [("end", "")]),
    ("Ctrl+D at the name", [("line", "90"), ("ctrl-d", "")]),
    ("a name typed and ended with Ctrl+D", [("line", "90"), ("ctrl-d", "tab")]),
    ("a name typed and ended with the End input button", [("line", "90"), ("end", "tab")]),
]


def dialogue_case(what, actions):
    @case("dialogue: " + what)
    def dialogue(t):
        check_dialogue(t, actions)


for what, actions in DIALOGUES:
    dialogue_case(what, actions)


@case("dialogue: an absolute name, taken by the page's own folder")
def absolute(t):
    played = play(t, [("line", "90"), ("line", "/tmp/y")])
    _, _, files = native(t.program, "90\ntab\n")
    t.check("status 0, the table offered by its path from the page's folder",
            played.status == STATUS["en"][0]
            and played.files == {"../tmp/y.csv": files["tab.csv"], "kopie.txt": files["kopie.txt"]},
            played.status + " " + repr(sorted(played.files)))
    t.check("the note says the download name", "../tmp/y.csv (%d bytes, saved as y.csv)" % len(files["tab.csv"])
            in played.notes, repr(played.notes))


@case("long answers: a line of 5,000 bytes typed, one of 64 KiB put in at once")
def long_answers(t):
    # The program reads 1 KiB at a time: each name lies across a boundary of its reads,
    # where a byte lost or doubled changes it.
    typed = " " * 1010 + "jmeno_pres_hranici_kilobajtu" + " " * 3962
    check_dialogue(t, [("line", "45"), ("line" if t.name != "webkit" else "insert", typed)], picture=False)
    open_page(t)
    inserted = " " * 65520 + "jmeno_pres_hranici_64_kib" + " " * 100
    check_dialogue(t, [("insert", "30"), ("insert", inserted)], picture=False)


@case("the console follows the output, at each prompt and after a step-1 run")
def follows(t):
    played = play(t, [("line", "abc"), ("line", "1"), ("line", "tab")], fetch=False)
    t.check("the console's last line in the panel's view at each prompt",
            [p["inView"] for p in played.prompts] == [True] * 3, repr(played.prompts))
    t.check("the console's last line in the panel's view after the run", played.at_end["inView"])


# The console as it is and as one piece of text would give it: its height, and what a
# selection of the whole holds; the console is put back as it was.
AS_ONE_PIECE = """var panel = document.getElementById('panel'), kids = Array.prototype.slice.call(panel.childNodes);
  var top = panel.scrollTop, height = panel.scrollHeight, range = document.createRange();
  panel.textContent = panel.textContent;
  range.selectNodeContents(panel);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  var one = { height: panel.scrollHeight, selected: getSelection().toString() };
  panel.replaceChildren.apply(panel, kids);
  panel.scrollTop = top;
  range.selectNodeContents(panel);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  return { height: height, one: one, line: parseFloat(getComputedStyle(panel).lineHeight) };"""


@case("a long output: the console as high, and a selection of it the same text, as one piece of text gives")
def long_output(t):
    # The name ended by Ctrl+D: the output goes on from the middle of the name's line.
    play(t, [("line", "1"), ("ctrl-d", "tab")], fetch=False)
    found = t.js(AS_ONE_PIECE)
    # Within half a line: the parts not yet drawn are taken to be as high as their lines,
    # which each engine rounds in its own way.
    line = found["line"]
    read = isinstance(line, (int, float))
    t.check("the console's height that of its text as one piece, within half a line",
            read and abs(found["height"] - found["one"]["height"]) < line / 2,
            "%d px against %d px" % (found["height"], found["one"]["height"]) if read else
            "the console's line height could not be read: %r" % line)
    # A browser may draw the parts that a selection takes in only once it has drawn it.
    wanted = found["one"]["selected"]
    try:
        wait(lambda: t.js("return getSelection().toString()") == wanted, "the console selected whole")
        selected = wanted
    except Limit:
        selected = t.js("return getSelection().toString()")
    t.check("the console selected whole: the text that one piece selected gives, %d characters" % len(wanted),
            selected == wanted, "%d characters, from %r" % (len(selected), selected[:60]))


@case("after the run: three ends and New runs, the list's heading once")
def after_runs(t):
    ends = (([("line", "90"), ("line", "tab")], 0), ([("end", "")], 1), ([("line", "90"), ("line", "nikde/tab")], 255))
    for number, (actions, status) in enumerate(ends):
        if number:
            new_run(t)
            clean = t.js("""return [document.querySelectorAll('#files a').length, document.getElementById('line').value,
                                    document.getElementById('picture').hidden, document.activeElement.id]""")
            t.check("a new run starts clean, the box empty and the cursor in it, before run %d" % (number + 1),
                    clean == [0, "", True, "line"] and panel(t) == PROMPTS[0], repr(clean))
        played = play(t, actions)
        headings = t.js("""return Array.prototype.filter.call(document.querySelectorAll('#result p'),
                             function (p) { return !p.hidden && p.id !== 'status'; })
                           .map(function (p) { return p.textContent; })""")
        heading = WORDS["en"]["files"] if played.files else WORDS["en"]["none"]
        t.check("run %d: status %d in the page's words" % (number + 1, status), played.status == STATUS["en"][status],
                repr(played.status))
        t.check("run %d: one heading over the files" % (number + 1), headings == [heading], repr(headings))
        t.check("run %d: the focus on New run" % (number + 1), played.focus == "again", repr(played.focus))
