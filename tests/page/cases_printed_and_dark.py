"""The page as people's settings have it: printed, as browsers print by default (without
backgrounds), and in a dark scheme, as a phone or a desktop set to dark gives it."""
import re

from page.console import new_run, panel, play
from page.context import case
from page.layout import axe
from page.printed import WHITE, colour, contrast, letter_colours, normal, pages

# What shows of the page, each with the colour of the background behind it.
COLOURS = """
  function behind(element) {
    for (var e = element; e; e = e.parentElement) {
      var c = getComputedStyle(e).backgroundColor;
      if (c && c !== 'transparent' && !/^rgba\\(.*,\\s*0\\)$/.test(c)) return c;
    }
    return null;
  }
  // What a person can use: inactive controls need no contrast.
  function shown(element) { return !!element && !element.disabled && element.getClientRects().length > 0; }
  function pair(element, property) {
    return shown(element) ? [getComputedStyle(element)[property || 'color'], behind(element)] : null;
  }
  var line = document.getElementById('line'), panel = document.getElementById('panel');
  if (shown(line)) line.focus();
  var found = { dark: matchMedia('(prefers-color-scheme: dark)').matches, text: pair(document.body),
                console: pair(panel),
                // The console's edge: its outline where it has one, else its background.
                edge: [getComputedStyle(panel).outlineStyle === 'none' ? behind(panel) :
                       getComputedStyle(panel).outlineColor, behind(document.body)],
                box: pair(line), status: pair(document.getElementById('status')),
                link: pair(document.querySelector('#files a')) };
  if (shown(line)) found.ring = [getComputedStyle(line).outlineColor, behind(line.parentElement)];
  Array.prototype.forEach.call(document.querySelectorAll('button'), function (button) {
    if (shown(button)) found['button ' + button.textContent] = pair(button);
  });
  Array.prototype.forEach.call(document.querySelectorAll('#picture polyline'), function (curve) {
    found['curve ' + curve.dataset.series] = pair(curve, 'stroke');
  });
  var word = document.querySelector('#picture text');
  if (word) found['picture words'] = pair(word, 'fill');
  return found;"""
# The contrast each must keep: WCAG 2.2's 4.5:1 for text, 3:1 for what is not.
LEAST = {"edge": 3, "ring": 3, "curve sine": 3, "curve logarithm": 3}


def check_colours(t, when, dark):
    """The colours of what shows, each against what is behind it (the white page where
    nothing is), and whether the page takes the dark scheme."""
    found = t.js(COLOURS)
    asked = found.pop("dark")
    page = colour(found["text"][1]) if found["text"][1] else WHITE
    t.check("%s: the browser asks for the %s scheme, and the page is %s" % (
        when, "dark" if dark else "light", "dark" if dark else "white"),
        asked == dark and (contrast(page, WHITE) > 10) == dark, "asked for dark: %s, the page %s" % (asked, page))
    low = {}
    for name, pair in found.items():
        if pair is None or colour(pair[0]) is None:
            continue
        fore, back = colour(pair[0]), colour(pair[1]) if pair[1] else WHITE
        if contrast(fore, back) < LEAST.get(name, 4.5):
            low[name] = "%s on %s, %.2f" % (pair[0], pair[1] or "the white page", contrast(fore, back))
    t.check("%s: text 4.5:1, the console's edge, the focus ring and the curves 3:1" % when, low == {}, repr(low))
    return found


def scheme_case(kind, dark):
    @case("the %s scheme: text, console, box, buttons, focus ring, status, links and the picture keep WCAG's "
          "contrast; axe-core" % kind, browser="dark" if dark else "en-US")
    def scheme(t):
        check_colours(t, "at the first prompt", dark)
        played = play(t, [("line", "90"), ("line", "tab")], fetch=False)
        t.check("the run ended", played.stuck is None, played.stuck)
        found = check_colours(t, "at the end", dark)
        if not dark:
            curves = {name: found.get("curve " + name, [None])[0] for name in ("sine", "logarithm")}
            t.check("the light scheme's curves as they were, blue and orange", curves == {
                "sine": "rgb(31, 95, 153)", "logarithm": "rgb(179, 89, 0)"}, repr(curves))
        axe(t, "in the %s scheme" % kind, "en")
    return scheme


light_scheme = scheme_case("light", False)
dark_scheme = scheme_case("dark", True)


def check_printed(t, when, pdf):
    """The printed page: the console whole, in order, with the status and the files; no
    box, button or switch; dark letters; the picture on one sheet; no closed manual. The
    text is compared with its blanks run together, since the paper may wrap a long line
    where the screen does not."""
    printed = pages(pdf)
    text = " ".join(line for page in printed for line in page)
    wanted = [normal(line) for line in panel(t).split("\n") if line.strip()]
    at, missing = 0, None
    for line in wanted:
        at = text.find(line, at)
        if at < 0:
            missing = line
            break
        at += len(line)
    t.check("%s: every line of the console printed, in order (%d lines on %d sheets)" % (
        when, len(wanted), len(printed)), missing is None, "not found: %r" % missing)
    shown = t.js("""return {
      status: document.getElementById('status').textContent,
      files: Array.prototype.map.call(document.querySelectorAll('#files li'), function (li) { return li.textContent; }),
      controls: Array.prototype.map.call(document.querySelectorAll('button, label'), function (c) {
        return c.textContent; }),
      picture: Array.prototype.filter.call(document.querySelectorAll('#picture text'), function (text) {
        return /[^0-9−.,-]/.test(text.textContent); }).map(function (text) { return text.textContent; }),
      manual: Array.prototype.map.call(document.querySelectorAll('details:not([open]) h2'), function (h) {
        return h.textContent; }) };""")
    absent = [item for item in [shown["status"]] + shown["files"] if normal(item) not in text]
    t.check("%s: the status and each file printed" % when, absent == [], "not found: %r" % absent)
    controls = [c for c in shown["controls"] if normal(c) and re.search(r"(^| )%s( |$)" % re.escape(normal(c)), text)]
    t.check("%s: no box, button or language switch printed" % when, controls == [], repr(controls))
    light = sorted("rgb%r" % (c,) for c in letter_colours(pdf, len(printed)) if contrast(c, WHITE) < 4.5)
    t.check("%s: every letter dark on the paper, 4.5:1" % when, light == [], repr(light))
    sheets = {n for n, page in enumerate(printed) for word in shown["picture"] if normal(word) in " ".join(page)}
    t.check("%s: the picture's words %s on one sheet" % (when, shown["picture"]), len(sheets) == 1, repr(sheets))
    manual = [h for h in shown["manual"] if any(normal(h) == line for page in printed for line in page)]
    t.check("%s: no closed manual printed" % when, manual == [], repr(manual))


def printed_case(language):
    @case("printed in %s after runs of step 30 and step 1: both listings whole, dark on the paper, no box or "
          "button, the picture on one sheet" % {"en-US": "English", "cs-CZ": "Czech"}[language],
          ("chromium", "firefox"), language)
    def printed(t):
        for step in ("30", "1"):
            played = play(t, [("line", step), ("line", "tisk")], fetch=False)
            t.check("step %s: the run ended" % step, played.stuck is None, played.stuck)
            check_printed(t, "step " + step, t.engine.pdf())
            if step == "30":
                new_run(t)
    return printed


printed_english = printed_case("en-US")
printed_czech = printed_case("cs-CZ")
