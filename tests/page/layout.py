"""The page's layout: axe-core, touch in Chromium's mobile emulation, the window's size, and
where the page lies at a prompt."""
import json
import os

from page import engines
from page.expected import MOBILE_AGENT


def axe(t, when, language, rules=None):
    """axe-core's violations of WCAG 2.2 A and AA, its best practices, and target-size."""
    if not t.js("return typeof axe !== 'undefined'"):
        source = open(os.path.join(engines.NODE_MODULES, "axe-core", "axe.min.js")).read()
        t.js(source + "\nreturn true;")
    violations = t.engine.run_async("""
      axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                                             'best-practice'] },
                          rules: { 'target-size': { enabled: true } } })
        .then(function (found) {
                done(found.violations.map(function (v) { return v.id + ' (' + v.nodes.length + ')'; })); },
              function (error) { done(['axe failed: ' + error]); });""")
    t.check("axe-core finds no violation %s, %s" % (when, language), violations == [], repr(violations))


# -- touch, in Chromium's mobile emulation

def phone(t, width, height, scale=3):
    """Chromium as a phone or tablet of that size; the page must be loaded again for
    ontouchstart, not for (pointer: coarse)."""
    landscape = width > height
    t.engine.cdp("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True,
        "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                              "angle": 90 if landscape else 0}})
    t.engine.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    t.engine.cdp("Emulation.setUserAgentOverride", {"userAgent": MOBILE_AGENT})
    t.engine.touch = True


def tap(t, selector):
    """A finger's tap on the middle of the element, scrolled into view first."""
    x, y = t.js("""var element = document.querySelector(%s);
      if (!element) throw new Error('no ' + %s + ' to tap');
      element.scrollIntoView({ block: 'nearest' });
      var box = element.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];""" % (json.dumps(selector), json.dumps(selector)))
    t.engine.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    t.engine.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def window_of(t, width, height):
    """The page's window at that size; a window's bars take from its page's height, so
    the window grows by as much."""
    t.engine.width(width, height)
    short = height - t.js("return window.innerHeight")
    if short > 0:
        t.engine.width(width, height + short)
