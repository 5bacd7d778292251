#!/usr/bin/python3
"""The web page's times, each beside the same figure of an earlier page measured in the
same run, as the ratio of their medians (below 1: the page is faster).

    bench/page.py PAGE BEFORE TOP [ROUNDS]

PAGE is the page measured, BEFORE the earlier one, TOP the project's tree (for the
browser checker's engines). In every engine: from the Enter after the name to the status,
at steps 90 and 1, over 15 runs in one tab. In Chromium: the first prompt after opening
(15 loads), beside the same page with its program left inert; then Chromium as a slow
phone (360x740 at three device pixels a pixel, touch, its processor throttled four
times), where each round opens both pages in fresh browsers, as a first visit meets
them: the first prompt, the first run of step 1 with its answers typed at once, the first
run after a pause of a second at the first prompt, and the later runs after New run."""
import os
import statistics
import sys
import tempfile
import time

PAGE, BEFORE, TOP = sys.argv[1:4]
ROUNDS = int(sys.argv[4]) if len(sys.argv) > 4 else 12
sys.path.insert(0, os.path.join(TOP, "tests"))
import named_cases  # noqa: E402
from page import engines  # noqa: E402

STEP_PROMPT, NAME_PROMPT = "Zadej krok", "Zadej jmeno souboru bez pripony: "
# Marks the time of the first prompt, or of the load of a page whose program is inert, and
# how long the first key waited for the page.
MARK = """new MutationObserver(function (changes, observer) {
    var panel = document.getElementById('panel');
    if (panel && panel.textContent.indexOf('Zadej krok') >= 0) {
      window.firstPrompt = performance.now();
      observer.disconnect();
    }
  }).observe(document, {subtree: true, childList: true, characterData: true});
  addEventListener('load', function () { window.loaded = performance.now(); });
  addEventListener('keydown', function (event) {
    if (window.keyWait == null) window.keyWait = performance.now() - event.timeStamp;
  }, { capture: true });"""
# Marks the Enter after the name and the status that the run's end shows.
TIMER = """var line = document.getElementById('line'), status = document.getElementById('status');
  window.began = window.ended = null;
  line.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && window.began === null) window.began = performance.now();
  }, { capture: true });
  new MutationObserver(function (changes, observer) { window.ended = performance.now(); observer.disconnect(); })
    .observe(status, { childList: true, characterData: true, subtree: true });"""


def until(engine, script):
    named_cases.wait(lambda: engine.js(script), script, 60)


# The page's first start, once it has loaded, or, on an earlier page, at once.
STARTS = ('\n  if (document.readyState === "complete") start();\n'
          '  else window.addEventListener("load", start, { once: true });\n', "\n  start();\n")


def inert(page):
    """A copy of page whose program never starts."""
    with open(page, encoding="utf-8") as source:
        text = source.read()
    first = next((start for start in STARTS if start in text), None)
    if first is None:
        sys.exit("bench: %s has no start() to leave out" % page)
    copy = os.path.join(tempfile.mkdtemp(), "inert.html")
    with open(copy, "w", encoding="utf-8") as out:
        out.write(text.replace(first, "\n  window.inert = true;\n"))
    return copy


def median_load(engine, path, mark):
    """The median of 15 loads of path in one tab: the time of the mark that MARK sets."""
    times = []
    for _ in range(15):
        engine.open("file://" + path)
        until(engine, "return window.%s != null" % mark)
        times.append(engine.js("return window.%s" % mark))
    return statistics.median(times)


def one_run(engine, step, pause=0):
    """A run from the first prompt: the step, the name "tab"; the time from the Enter
    after the name to the status."""
    until(engine, "return document.getElementById('panel').textContent.indexOf(%r) >= 0 && "
                  "document.getElementById('result').hidden" % STEP_PROMPT)
    time.sleep(pause)
    engine.type(step)
    engine.press_enter()
    until(engine, "return document.getElementById('panel').textContent.indexOf(%r) >= 0" % NAME_PROMPT)
    engine.js(TIMER)
    engine.type("tab")
    engine.press_enter()
    until(engine, "return window.ended != null && window.began != null")
    return engine.js("return window.ended - window.began")


def later_runs(engine, step, count):
    """count runs after New run, in the tab as it is."""
    times = []
    for _ in range(count):
        engine.click("#again")
        times.append(one_run(engine, step))
    return times


def spread(times):
    return "%.1f–%.1f" % (min(times), max(times))


def line(what, now, before, target=""):
    """One figure of each page, in milliseconds, with the ratio of their medians."""
    print("%s: %.1f ms (%s), before %.1f (%s), ratio %.2f%s"
          % (what, statistics.median(now), spread(now), statistics.median(before), spread(before),
             statistics.median(now) / statistics.median(before), target))


def browser(name, **options):
    return engines.start(name, "en-US", tempfile.mkdtemp(), **options)


def desk(name):
    try:
        engine = browser(name)
    except engines.Unavailable as reason:
        print("== %s: not measured (%s)" % (name, reason))
        return
    try:
        print("== %s: %s" % (name, engine.version))
        if name == "chromium":
            engine.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": MARK})
            prompts = [median_load(engine, page, "firstPrompt") for page in (PAGE, BEFORE)]
            floor = median_load(engine, inert(PAGE), "loaded")
            print("first prompt: %.1f ms after opening, median of 15, before %.1f, ratio %.2f (target at most"
                  " twice the floor, %.1f ms)" % (prompts[0], prompts[1], prompts[0] / prompts[1],
                                                  2 * floor))
            print("floor: %.1f ms, the page loaded with its program inert" % floor)
        for step, target in (("90", ""), ("1", " (target at most 100 ms on an idle machine)")):
            runs = []
            for page in (PAGE, BEFORE):
                engine.open("file://" + page)
                runs.append([one_run(engine, step)] + later_runs(engine, step, 14))
            line("from the Enter after the name to the status, step %s, 15 runs" % step, runs[0], runs[1],
                 target=target)
    finally:
        engine.quit()


def phone():
    """A fresh browser as a slow phone."""
    engine = browser("chromium")
    engine.cdp("Emulation.setDeviceMetricsOverride",
               {"width": 360, "height": 740, "deviceScaleFactor": 3, "mobile": True})
    engine.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    engine.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
    engine.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": MARK})
    return engine


def slow_phone():
    try:
        engine = phone()
    except engines.Unavailable as reason:
        print("== chromium as a slow phone: not measured (%s)" % reason)
        return
    floor = median_load(engine, inert(PAGE), "loaded")
    prompt = median_load(engine, PAGE, "firstPrompt")
    engine.quit()
    figures = {page: {"prompt": [], "at once": [], "paused": [], "later": [], "key": []} for page in ("now", "before")}
    for number in range(ROUNDS):
        # Each round in its own order, so that neither page is always the first.
        for page in ("now", "before") if number % 2 == 0 else ("before", "now"):
            for kind in ("at once", "paused"):
                engine = phone()
                try:
                    engine.open("file://" + {"now": PAGE, "before": BEFORE}[page])
                    until(engine, "return window.firstPrompt != null")
                    figures[page]["prompt"].append(engine.js("return window.firstPrompt"))
                    figures[page][kind].append(one_run(engine, "1", pause=1 if kind == "paused" else 0))
                    if kind == "at once":
                        figures[page]["key"].append(engine.js("return window.keyWait"))
                        figures[page]["later"].append(statistics.median(later_runs(engine, "1", 3)))
                finally:
                    engine.quit()
    now, before = figures["now"], figures["before"]
    print("== chromium as a slow phone: 360x740, touch, the processor throttled 4 times; %d rounds of fresh"
          " browsers, medians with their spread" % ROUNDS)
    print("first prompt, 15 loads in one tab: %.1f ms (target at most 1.3 times the floor, %.1f ms); floor %.1f ms,"
          " the page with its program inert" % (prompt, 1.3 * floor, floor))
    line("first prompt of a first visit", now["prompt"], before["prompt"])
    line("the wait of a key typed as the first prompt shows", now["key"], before["key"],
         target=" (target at most 50 ms)")
    line("step 1, first run, typed at once", now["at once"], before["at once"], target=" (target at most 50 ms)")
    line("step 1, first run, after a pause of 1 s", now["paused"], before["paused"],
         target=" (target at most 40 ms)")
    line("step 1, later runs (each round's median of 3)", now["later"], before["later"],
         target=" (target at most 30 ms)")


for engine_name in engines.ENGINES:
    desk(engine_name)
slow_phone()
