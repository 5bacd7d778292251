"""The page's console and its dialogue, as a person plays it: the native program run for
the same answers, the answers typed and sent in each way, the status, the files offered
and downloaded, screenshots."""
import os
import shutil
import subprocess
import tempfile
import time

from named_cases import Limit
from page.context import wait
from page.expected import MOST_CHANGES, PROMPTS, STATUS, WORDS
from page.picture import check_points, drawn
from page.layout import tap


def native(program, typed):
    """The native program's console, status and files for the answers typed at once, in a
    subfolder of a folder of its own; a file made beside that subfolder is named ../NAME."""
    top = tempfile.mkdtemp()
    folder = os.path.join(top, "run")
    os.mkdir(folder)
    run = subprocess.run([program], input=typed.encode(), cwd=folder, capture_output=True, timeout=30)
    files = {name: open(os.path.join(folder, name), "rb").read() for name in os.listdir(folder)}
    files.update({"../" + name: open(os.path.join(top, name), "rb").read()
                  for name in os.listdir(top) if name != "run"})
    shutil.rmtree(top)
    return run.stdout.decode(), run.returncode, files


def echoed(console, answers):
    """The console as a terminal shows it: each answer echoed after the prompt it answers."""
    shown, at = "", 0
    for answer in answers:
        ends = [console.find(p, at) + len(p) for p in PROMPTS if console.find(p, at) >= 0]
        if not ends:
            break
        end = min(ends)
        shown += console[at:end] + answer
        at = end
    return shown + console[at:]


def panel(t):
    return t.js("return document.getElementById('panel').textContent")


def open_page(t, path=None):
    t.engine.open("file://" + (path or t.page))
    wait(lambda: PROMPTS[0] in panel(t), "the first prompt")


def result_shown(t):
    return t.js("return !document.getElementById('result').hidden")


def focused(t):
    return t.js("return document.activeElement && (document.activeElement.id || document.activeElement.tagName)")


def prompts(t):
    text = panel(t)
    return sum(text.count(p) for p in PROMPTS)


COUNT_CHANGES = """
  var panel = document.getElementById('panel');
  window.changes = 0;
  window.watcher = new MutationObserver(function (records) { window.changes += records.length; });
  window.watcher.observe(panel, { childList: true, characterData: true, subtree: true });"""
COUNTED = """
  if (!window.watcher) return 0;
  window.changes += window.watcher.takeRecords().length;
  window.watcher.disconnect();
  window.watcher = null;
  return window.changes;"""
# Whether the console's last line shows inside the panel, and the box's inputmode.
AT_PROMPT = """
  var panel = document.getElementById('panel'), range = document.createRange();
  range.selectNodeContents(panel);
  var rects = Array.prototype.filter.call(range.getClientRects(), function (r) { return r.width > 0; });
  var last = rects[rects.length - 1], box = panel.getBoundingClientRect();
  return { inView: !!last && last.top >= box.top - 1 && last.bottom <= box.bottom + 1,
           inputmode: document.getElementById('line').getAttribute('inputmode') };"""
# Whether each element shows whole within the visual viewport.
ON_SCREEN = """
  var view = window.visualViewport, top = view.offsetTop, bottom = top + view.height;
  return Array.prototype.map.call(%s, function (element) {
    if (!element) return false;
    var box = element.getBoundingClientRect();
    return box.height > 0 && box.top >= top - 0.5 && box.bottom <= bottom + 0.5;
  });"""


def screenshot(t, what):
    """A screenshot beside the page, named after it and what."""
    shot = os.path.splitext(t.page)[0] + "-%s.png" % what
    t.engine.screenshot(shot)
    t.say("screenshot " + shot)


def on_screen(t, *expressions):
    return t.js(ON_SCREEN % ("[" + ", ".join(expressions) + "]"))


def download(t, name):
    """The bytes of the file that the link named name downloads."""
    base = name.rsplit("/", 1)[-1]
    path = os.path.join(t.downloads, base)

    wait(lambda: t.js("return !!document.querySelector('#files a[download=\"%s\"]')" % base),
         "the download of %s offered" % name)

    def click():
        if t.engine.touch:
            tap(t, '#files a[download="%s"]' % base)
        else:
            t.engine.click('#files a[download="%s"]' % base)

    def arrived():
        return os.path.exists(path) and not any(os.path.exists(path + p) for p in t.engine.partial)

    click()
    try:
        wait(arrived, "the download of " + name, 20)
    except Limit:
        # WebKitGTK on a loaded machine once saved nothing within 10 s of a click: the
        # download is asked for once more, and a failure names what the folder holds.
        click()
        wait(arrived, "the download of %s, clicked twice (the folder holds %s)" % (name, os.listdir(t.downloads)))
    size = -1
    while size != os.path.getsize(path):
        size = os.path.getsize(path)
        time.sleep(0.2)
    data = open(path, "rb").read()
    os.remove(path)
    return data


def offered(t):
    """The names of the files that the page offers for download."""
    return t.js("return Array.prototype.map.call(document.querySelectorAll('#files a'),"
                " function (a) { return a.textContent; })")


class Played:
    """What a played dialogue showed."""


def play(t, actions, middle=None, fetch=True):
    """Sends each action once its prompt has come: ("line", TEXT) typed and sent with
    Enter, ("button", TEXT) with the page's Enter button, ("ctrl-d", TEXT), ("end",
    TEXT) ended with the End input button, ("insert", TEXT) put in at once and sent with
    Enter; on a phone ("tap", TEXT) is committed as its keyboard commits it and the page's
    Enter tapped, ("key", TEXT) sent with the keyboard's Enter. Calls middle after the first
    answer. Returns a Played: the panel, the status line, the panel's changes from the last
    answer to the status, whether the cursor was back in the box after each answer, what
    each prompt showed (AT_PROMPT), the focus at the end, and the downloads by the names
    that the page lists; stuck names what did not come in time, a prompt or the status,
    and the caller's checks say how the run differs then."""
    played = Played()
    played.back, played.prompts, played.stuck = True, [], None
    try:
        for number, (kind, text) in enumerate(actions, 1):
            wait(lambda: prompts(t) >= number or result_shown(t), "prompt %d" % number)
            if result_shown(t):
                break  # the run ended early
            played.prompts.append(t.js(AT_PROMPT))
            if number == len(actions):
                t.js(COUNT_CHANGES)
            send(t, kind, text)
            played.back = played.back and (focused(t) == "line" or result_shown(t))
            if number == 1 and middle:
                middle()
        wait(lambda: result_shown(t), "the status")
    except Limit as error:
        played.stuck = str(error)
        fetch = False
    played.changes = t.js(COUNTED)
    played.at_end = t.js(AT_PROMPT)
    played.focus = focused(t)
    played.notes = t.js("return Array.prototype.map.call(document.querySelectorAll('#files li'),"
                        " function (li) { return li.textContent; })")
    names = offered(t)
    played.files = {name: download(t, name) for name in names} if fetch else {name: None for name in names}
    played.status = t.js("return document.getElementById('status').textContent")
    played.panel = panel(t)
    return played


def send(t, kind, text):
    engine = t.engine
    if kind in ("tap", "key"):
        tap(t, "#line")
        if text:
            engine.cdp("Input.insertText", {"text": text})
        if kind == "tap":
            tap(t, "#send")
        else:
            for event in ("keyDown", "keyUp"):
                engine.cdp("Input.dispatchKeyEvent", dict(
                    {"type": event, "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13},
                    **({"text": "\r"} if event == "keyDown" else {})))
        return
    wait(lambda: t.js("var line = document.getElementById('line');"
                      " return !line.disabled && line.offsetHeight > 0"), "a box to type into")
    if kind == "insert":
        engine.insert(text)
    elif text:
        engine.type(text)
    if kind in ("line", "insert"):
        engine.press_enter()
    elif kind == "button":
        engine.click("#send")
    elif kind == "ctrl-d":
        engine.ctrl_d()
    else:
        engine.click("#end")


def typed_of(actions):
    return [text + ("\n" if kind not in ("ctrl-d", "end") else "") for kind, text in actions]


def new_run(t):
    t.engine.click("#again")
    wait(lambda: not result_shown(t), "a new run")
    wait(lambda: PROMPTS[0] in panel(t), "the first prompt of a new run")


def copy_with(t, name, script):
    """A copy of the page with a script in its head, run before the page's own."""
    text = open(t.page, encoding="utf-8").read()
    path = os.path.join(t.work, name + ".html")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text.replace("</head>", "<script>%s</script>\n</head>" % script, 1))
    return path


def failure(t):
    return t.js("""var box = document.getElementById('failed');
      return box.hidden ? null : { text: box.textContent, disabled: document.getElementById('line').disabled,
        again: !document.getElementById('result').hidden && document.getElementById('again').offsetHeight > 0,
        focus: document.activeElement.id, page: document.body.innerText };""")


def notes_of(files, language="en"):
    """The list's lines for files: the name, its size, and its download name where that differs."""
    words = WORDS[language]
    lines = []
    for name in sorted(files):
        base = name.rsplit("/", 1)[-1]
        lines.append("%s (%d %s%s)" % (name, len(files[name]), words["bytes"],
                                       ", %s %s" % (words["saved"], base) if base != name else ""))
    return lines


def check_dialogue(t, actions, language="en", middle=None, picture=True):
    """One dialogue against the native program: console, changes, cursor, status, focus,
    files and their notes, and the picture's points."""
    console, status, files = native(t.program, "".join(typed_of(actions)))
    played = play(t, actions, middle)
    t.check("the run ended, its status shown", played.stuck is None, played.stuck)
    expected = echoed(console, typed_of(actions))
    t.check("the console as the native program's, answers echoed", played.panel == expected,
            repr(played.panel[-300:]) + " against " + repr(expected[-300:]))
    t.check("the panel changed %d times from the last answer to the status, at most %d"
            % (played.changes, MOST_CHANGES), played.changes <= MOST_CHANGES)
    t.check("the cursor back in the box after each answer", played.back)
    t.check("the status says %d in the page's words" % (status & 255), played.status == STATUS[language][status & 255],
            repr(played.status))
    t.check("the focus on New run at the end", played.focus == "again", repr(played.focus))
    t.check("the native program's files, byte for byte, by the names of the page's folder", played.files == files,
            repr(sorted(played.files)) + " against " + repr(sorted(files)))
    t.check("each file listed with its size, and its download name where that differs",
            sorted(played.notes) == notes_of(files, language), repr(played.notes))
    if picture:
        tables = sorted(name for name in files if name.endswith(".csv"))
        shown = drawn(t)
        if tables:
            check_points(t, "", shown, files[tables[-1]])
        else:
            t.check("no picture without a table file", shown is None)
    return played
