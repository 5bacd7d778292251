"""Phones, tablets and scrolling: where the page lies at a prompt and at the end, its widths,
and whole runs by touch in Chromium's mobile emulation, turned and on a short screen."""
import json
import time

from page.context import case, wait
from page.expected import NAME_PROMPT, STATUS
from page.console import echoed, focused, native, on_screen, open_page, panel, play, prompts, \
    result_shown, screenshot, send
from page.picture import drawn, redrawn, text_size_ok
from page.layout import axe, phone, tap, window_of


# Where the page lies, and whether the box, the console's last line, the status and the
# first download show on the screen.
SCROLLED = """
  var view = window.visualViewport, top = view.offsetTop, bottom = top + view.height;
  function shows(box) { return !!box && box.height > 0 && box.top >= top - 0.5 && box.bottom <= bottom + 0.5; }
  var panel = document.getElementById('panel'), range = document.createRange();
  range.selectNodeContents(panel);
  var rects = Array.prototype.filter.call(range.getClientRects(), function (r) { return r.width > 0; });
  var last = rects[rects.length - 1], clip = panel.getBoundingClientRect(), link = document.querySelector('#files a');
  return { y: Math.round(window.scrollY), box: shows(document.getElementById('typing').getBoundingClientRect()),
           last: !!last && last.top >= Math.max(top, clip.top) - 1 && last.bottom <= Math.min(bottom, clip.bottom) + 1,
           status: shows(document.getElementById('status').getBoundingClientRect()),
           link: shows(link && link.getBoundingClientRect()) };"""


def answer_by_form(t, text):
    """An answer sent by the page's own form, so that no driver scrolls the box first."""
    t.js("document.getElementById('line').value = %s; document.getElementById('typing').requestSubmit();"
         % json.dumps(text))


def check_prompt_scroll(t):
    """At a prompt the page stays where it lies when the box and the console's last line
    show, and brings them on screen when they do not."""
    # A manual opened below makes the page long enough to scroll the box away.
    t.js("document.querySelector('details').open = true; window.scrollTo(0, 45)")
    before = t.js(SCROLLED)
    t.check("scrolled 45 px down, the box and the console's last line still on screen",
            before["y"] == 45 and before["box"] and before["last"], repr(before))
    answer_by_form(t, "abc")
    wait(lambda: prompts(t) >= 2, "the second prompt")
    after = t.js(SCROLLED)
    t.check("at the next prompt the page where it was, 45 px down", after["y"] == before["y"], repr(after))
    t.js("window.scrollTo(0, document.documentElement.scrollHeight)")
    before = t.js(SCROLLED)
    t.check("scrolled to the bottom, the box off the screen", not before["box"], repr(before))
    answer_by_form(t, "90")
    wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
    after = t.js(SCROLLED)
    t.check("at the next prompt the box and the console's last line brought on screen",
            after["box"] and after["last"], repr(after))


@case("scrolling at a prompt, 844×390: none where the box and the console's last line show, else one",
      browser="layout")
def prompt_scroll(t):
    window_of(t, 844, 390)
    open_page(t)
    check_prompt_scroll(t)
    t.engine.width(1280)


@case("scrolling at a prompt on a phone, 844×390: none where the box and the last line show, else one",
      ("chromium",), "phone")
def prompt_scroll_phone(t):
    phone(t, 844, 390)
    open_page(t)
    check_prompt_scroll(t)


@case("scrolling at the end, 1280×900 and 1280×800: none where the status and the first download show, else one",
      browser="layout")
def end_scroll(t):
    # Step 1 fills the console to its full height, which leaves the files below the screen.
    for width, height, step in ((1280, 900, "90"), (1280, 800, "1")):
        size = "%d×%d, step %s" % (width, height, step)
        window_of(t, width, height)
        open_page(t)
        t.engine.type(step)
        t.engine.press_enter()
        wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
        before = t.js(SCROLLED)
        t.engine.type("tab")
        t.engine.press_enter()
        wait(lambda: result_shown(t), "the status")
        after = t.js(SCROLLED)
        # The end as the page lay before it scrolled, if it did.
        t.js("window.scrollTo(0, %d)" % before["y"])
        lay = t.js(SCROLLED)
        t.js("window.scrollTo(0, %d)" % after["y"])
        if lay["status"] and lay["link"]:
            t.check("%s: the status and the first download on screen as the page lay, so no scroll, and the "
                    "console's end still in view" % size, after["y"] == before["y"] and after["last"],
                    repr((before, after)))
        else:
            t.check("%s: the first download below the screen as the page lay, so a scroll that brings it and the "
                    "status on screen" % size, after["status"] and after["link"], repr((lay, after)))
    t.engine.width(1280)


@case("widths: the page and its console do not scroll sideways", browser="layout")
def widths(t):
    sizes = ((1280, 900), (360, 900)) if t.name != "webkit" else ((1280, 900), (768, 1024), (1024, 768))
    for width, height in sizes:
        window_of(t, width, height)
        open_page(t)
        play(t, [("line", "90"), ("line", "výsledky_č")], fetch=False)
        layout = t.js("""var root = document.documentElement, panel = document.getElementById('panel');
          return [root.scrollWidth - root.clientWidth, panel.scrollWidth - panel.clientWidth, window.innerWidth,
                  window.innerHeight];""")
        size = "%d×%d" % (width, height)
        t.check("%s: the page that size" % size, layout[2:] == [width, height], repr(layout))
        t.check("%s: the page does not scroll sideways" % size, layout[0] <= 0, repr(layout))
        t.check("%s: the console does not scroll sideways" % size, layout[1] <= 0, repr(layout))
        shown = drawn(t)
        t.check("%s: the picture fits, its text 13 px on screen" % size,
                shown is not None and shown["width"] <= layout[2] and text_size_ok(shown),
                repr(shown and (shown["width"], shown["onScreen"])))
        if t.name == "webkit":
            seen = on_screen(t, "document.getElementById('status')", "document.querySelector('#files a')",
                             "document.activeElement")
            t.check("%s: at the end the status, the first download and the focus on screen" % size, seen == [True] * 3,
                    repr(seen))
        screenshot(t, "%s-%dx%d" % (t.name, width, height))
    t.engine.width(1280)


# -- phones and tablets, in Chromium's mobile emulation

def phone_case(name, width, height):
    @case("a phone, %d×%d: a whole run by touch" % (width, height), ("chromium",), "phone")
    def whole_run(t):
        phone(t, width, height)
        open_page(t)
        t.check("the page laid out at the phone's width, as its viewport meta asks",
                t.js("return document.documentElement.clientWidth") == width)
        console, _, files = native(t.program, "90\ntab\n")
        played = play(t, [("tap", "90"), ("tap", "tab")])
        t.check("the console as the native program's", played.panel == echoed(console, ["90\n", "tab\n"]))
        t.check("the downloads tapped, the native program's files", played.files == files, repr(sorted(played.files)))
        seen = on_screen(t, "document.getElementById('status')", "document.querySelector('#files a')",
                         "document.activeElement")
        t.check("at the end the status, the first download and the focus on screen", seen == [True] * 3, repr(seen))
        ring = t.js("return getComputedStyle(document.activeElement).outlineStyle")
        t.check("the focus on New run, without a ring after taps", played.focus == "again" and ring == "none",
                repr((played.focus, ring)))
        shown = drawn(t)
        t.check("the picture's text 13 px on screen", text_size_ok(shown), repr(shown and shown["onScreen"]))
        t.check("neither the page nor the console scrolls sideways", t.js(
            """var root = document.documentElement, panel = document.getElementById('panel');
               return root.scrollWidth <= root.clientWidth && panel.scrollWidth <= panel.clientWidth;"""))
        open_page(t)
        played = play(t, [("key", "45"), ("key", "klavesnice")], fetch=False)
        t.check("the keyboard's Enter sends each answer", played.status == STATUS["en"][0], repr(played.status))
        seen = on_screen(t, "document.getElementById('status')", "document.querySelector('#files a')",
                         "document.activeElement")
        t.check("after the keyboard's Enter too, the status, the first download and the focus on screen",
                seen == [True] * 3, repr(seen))
        screenshot(t, "phone-%dx%d" % (width, height))


phone_case("portrait", 360, 740)
phone_case("landscape", 844, 390)


@case("a phone turned mid-run and after the end: the run kept, the picture's text 13 px", ("chromium",), "phone")
def turned(t):
    phone(t, 360, 740)
    open_page(t)
    send(t, "tap", "90")
    wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
    console = panel(t)
    phone(t, 844, 390)
    t.check("turned mid-run: the console and the run as they were", panel(t) == console and not result_shown(t))
    send(t, "tap", "tab")
    wait(lambda: result_shown(t), "the status")
    # A 360 px phone at 200 % zoom lays the page out 180 px wide, at six device pixels a pixel.
    for width, height, scale, what in ((360, 740, 3, "turned to 360×740"), (844, 390, 3, "turned to 844×390"),
                                       (360, 740, 3, "turned to 360×740"), (180, 370, 6, "at 200 % zoom")):
        phone(t, width, height, scale)
        redrawn(t)
        shown = drawn(t)
        t.check("%s: the picture's text 13 px on screen" % what, text_size_ok(shown), repr(shown and shown["onScreen"]))


@case("a short screen, 844×170 and 740×160, and a narrow one whose box wraps, 280×300 and 240×320: the last "
      "prompt line, the box and the whole console in view after each answer", ("chromium",), "phone")
def short(t):
    for width, height in ((844, 170), (740, 160), (280, 300), (240, 320)):
        phone(t, width, height)
        open_page(t)
        seen = []
        for number, answer in enumerate(("abc", "90", "tab"), 1):
            wait(lambda: prompts(t) >= number, "prompt %d" % number)
            seen.append(t.js("""var panel = document.getElementById('panel'), range = document.createRange();
              range.selectNodeContents(panel);
              var rects = Array.prototype.filter.call(range.getClientRects(), function (r) { return r.width > 0; });
              var last = rects[rects.length - 1], box = document.getElementById('line').getBoundingClientRect();
              var view = window.visualViewport, top = view.offsetTop, bottom = top + view.height;
              var clip = panel.getBoundingClientRect();
              return [last.top >= Math.max(top, clip.top) - 1 && last.bottom <= Math.min(bottom, clip.bottom) + 1 &&
                box.top >= top - 1 && box.bottom <= bottom + 1, clip.top >= top - 1];"""))
            send(t, "tap", answer)
        t.check("%d×%d: the last prompt line and the box both in view at each prompt" % (width, height),
                [shown for shown, _ in seen] == [True] * 3, repr(seen))
        t.check("%d×%d: the whole console in view beside the box at each prompt, as high as the screen leaves it"
                % (width, height), [whole for _, whole in seen] == [True] * 3, repr(seen))


# A phone's keyboard, or a pinch zoom, as the visual viewport reports them: its height and
# its scale changed alone, the window's as they were. Returns the console's height.
VIEWPORT = """Object.defineProperty(window.visualViewport, 'height', { configurable: true, get: function () {
    return %d; } });
  Object.defineProperty(window.visualViewport, 'scale', { configurable: true, get: function () { return %d; } });
  window.visualViewport.dispatchEvent(new Event('resize'));
  return document.getElementById('panel').getBoundingClientRect().height;"""


@case("the visual viewport: the console within 60 % of what a keyboard leaves, and as high under a pinch zoom",
      browser="layout")
def visual_viewport(t):
    play(t, [("line", "1"), ("line", "tab")], fetch=False)
    full = t.js("return document.getElementById('panel').getBoundingClientRect().height")
    keyboard = t.js(VIEWPORT % (300, 1))
    t.check("a keyboard that leaves 300 px: the console at most 180 px high", keyboard <= 180.5,
            "%.1f px, %.1f px before" % (keyboard, full))
    zoomed = t.js(VIEWPORT % (t.js("return window.innerHeight") // 2, 2))
    t.check("a pinch zoom to 200 %: the console as high as without it", abs(zoomed - full) < 1,
            "%.1f px against %.1f px" % (zoomed, full))


@case("lines that fit: the console wraps at 320 px and at 200 %, a record whole at 320 px", ("chromium",), "phone")
def lines_fit(t):
    for width, height, scale in ((320, 640, 3), (180, 370, 6)):
        phone(t, width, height, scale)
        open_page(t)
        play(t, [("tap", "abc"), ("tap", "90"), ("tap", "a" * 29)], fetch=False)
        layout = t.js("""var root = document.documentElement, panel = document.getElementById('panel');
          var files = document.getElementById('files');
          return [root.scrollWidth - root.clientWidth, panel.scrollWidth - panel.clientWidth,
                  files.scrollWidth - files.clientWidth];""")
        size = "%d px%s" % (width, " (a 360 px phone at 200 %)" if scale == 6 else "")
        t.check("%s: no sideways scroll of the page, the console or the list of files" % size,
                max(layout) <= 0, repr(layout))
        if width == 320:
            lines = t.js("""var panel = document.getElementById('panel'), text = panel.textContent;
              var record = '    0;    0.0000;         -;', at = text.indexOf(record), walker = 0;
              var range = document.createRange();
              for (var node = panel.firstChild; node; node = node.nextSibling) {
                if (at >= walker && at + record.length <= walker + node.length) {
                  range.setStart(node, at - walker); range.setEnd(node, at - walker + record.length); break; }
                walker += node.length; }
              var tops = {};
              Array.prototype.forEach.call(range.getClientRects(), function (r) { tops[Math.round(r.top)] = true; });
              return Object.keys(tops).length;""")
            t.check("320 px: a record on one line", lines == 1, repr(lines))


@case("targets for a finger: every control 44 px, the downloads in rows, no key named", ("chromium",), "phone")
def targets(t):
    phone(t, 360, 740)
    open_page(t)
    play(t, [("tap", "90"), ("tap", "tab")], fetch=False)
    t.js("""document.querySelectorAll('button, input').forEach(function (e) { e.disabled = false; });""")
    small = t.js("""return Array.prototype.filter.call(document.querySelectorAll('button, #line, #files a, summary'),
        function (e) { var box = e.getBoundingClientRect(); return box.width < 44 || box.height < 44; })
      .map(function (e) { var box = e.getBoundingClientRect();
        return (e.id || e.textContent) + ' ' + Math.round(box.width) + '×' + Math.round(box.height); });""")
    t.check("every control at least 44 × 44 px under a coarse pointer", small == [], repr(small))
    rows = t.js("""var links = document.querySelectorAll('#files a');
      return links.length === 2 && links[1].getBoundingClientRect().top >= links[0].getBoundingClientRect().bottom;""")
    t.check("the downloads in rows of their own", rows)
    t.check("no (Ctrl+D) under a coarse pointer", "Ctrl" not in t.js("return document.getElementById('end').innerText"))
    axe(t, "at phone width after a run", "English")
    t.engine.click('#languages [lang="cs"]')
    axe(t, "at phone width after a run", "Czech")


@case("a tap on the console leaves the focus in the box, and cancels nothing", ("chromium",), "phone")
def tap_console(t):
    phone(t, 360, 740)
    open_page(t)
    t.js("""window.cancelled = [];
      ['touchstart', 'touchend', 'pointerdown', 'mousedown'].forEach(function (kind) {
        window.addEventListener(kind, function (event) { if (event.defaultPrevented) window.cancelled.push(kind); });
      });""")
    send(t, "tap", "90")
    wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
    tap(t, "#panel")
    time.sleep(0.2)
    t.check("the focus still in the box after a tap on the console", focused(t) == "line", repr(focused(t)))
    t.check("the tap's events not cancelled, so that a finger still scrolls and selects",
            t.js("return window.cancelled") == [], repr(t.js("return window.cancelled")))
