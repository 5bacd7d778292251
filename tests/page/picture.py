"""The page's picture of the table file: its points, ticks, labels and text, read from the
drawn SVG."""
import math
import re

from named_cases import Limit
from page.context import wait


def table_of(data):
    """The records of a table file: angle, sine and logarithm (None for 0)."""
    found = []
    for text in data.decode().split("\n"):
        fields = re.fullmatch(r" *(\d+); *(-?\d+,\d+); *(-|-?\d+,\d+);", text)
        if fields:
            def number(field):
                return None if field == "-" else float(field.replace(",", "."))
            found.append((int(fields[1]), number(fields[2]), number(fields[3])))
    return found


def drawn(t):
    """The picture's points, as angle and value, read back through its plot area, its
    ticks and labels, its title and description as its accessible name takes them, and
    the size of its text on screen; None when there is none."""
    picture = t.js("""
      var figure = document.getElementById('picture'), svg = figure.querySelector('svg');
      if (figure.hidden || !svg) return null;
      var series = {};
      svg.querySelectorAll('polyline').forEach(function (line) {
        series[line.dataset.series] = line.getAttribute('points'); });
      var ticks = Array.prototype.map.call(svg.querySelectorAll('path[data-axis]'), function (path) {
        var text = svg.querySelector('text[data-axis="' + path.dataset.axis + '"][data-value="' +
                                     path.dataset.value + '"]');
        var mark = path.getBoundingClientRect(), label = text ? text.getBoundingClientRect() : null;
        return { axis: path.dataset.axis, value: Number(path.dataset.value), text: text && text.textContent,
                 mark: [mark.left, mark.top, mark.right, mark.bottom],
                 label: label && [label.left, label.top, label.right, label.bottom] };
      });
      var labels = Array.prototype.map.call(svg.querySelectorAll('text'), function (text) {
        var box = text.getBoundingClientRect();
        return { text: text.textContent, box: [box.left, box.top, box.right, box.bottom] };
      });
      // The title and the description as the picture's accessible name takes them: the
      // elements of the picture that its aria-labelledby names, in turn.
      var named = (svg.getAttribute('aria-labelledby') || '').split(' ').map(function (id) {
        var element = document.getElementById(id);
        return element && svg.contains(element) ? element.textContent : null; });
      return { plot: svg.dataset.plot, series: series, drawnAt: svg.viewBox.baseVal.width,
               title: named[0] || '', description: named[1] || '',
               role: svg.getAttribute('role'),
               width: svg.getBoundingClientRect().width, ticks: ticks, labels: labels,
               onScreen: svg.getBoundingClientRect().width / svg.viewBox.baseVal.width *
                 parseFloat(getComputedStyle(svg.querySelector('text')).fontSize) };""")
    if picture is None:
        return None
    try:
        left, right, top, bottom = map(float, picture["plot"].split())

        def points(text):
            return [tuple(map(float, point.split(","))) for point in text.split()]

        def angle(x):
            return (x - left) / (right - left) * 360
        picture["sine"] = [(angle(x), 1 - 2 * (y - top) / (bottom - top)) for x, y in points(picture["series"]["sine"])]
        picture["logarithm"] = [(angle(x), (bottom - y) / (bottom - top) * math.log(360))
                                for x, y in points(picture["series"]["logarithm"])]
    except (AttributeError, KeyError, TypeError, ValueError, ZeroDivisionError) as error:
        # A page's fault, which the checks that read the points say.
        picture["unread"] = "its plot area %r and curves %r could not be read: %s" % (
            picture["plot"], picture["series"], error)
    return picture


def near(points, expected, tolerance):
    return len(points) == len(expected) and all(
        abs(a - b) < 0.05 and abs(v - w) < tolerance for (a, v), (b, w) in zip(points, expected))


def text_size_ok(picture):
    return picture is not None and 12.5 <= picture["onScreen"] <= 13.5


def redrawn(t):
    """Waits a little for the picture to be drawn again at a new width; whether its text
    then has its size is the caller's check."""
    try:
        wait(lambda: text_size_ok(drawn(t)), "the picture drawn again", 3)
    except Limit:
        pass


def check_points(t, what, picture, data):
    table = table_of(data)
    ok = picture is not None and "unread" not in picture
    found = "no picture" if picture is None else picture.get("unread", "")
    t.check(what + "the picture's sine is the table file's", ok and near(
        picture["sine"], [(a, s) for a, s, _ in table], 0.002), found)
    t.check(what + "the picture's logarithm is the table file's, from the step on", ok and near(
        picture["logarithm"], [(a, l) for a, _, l in table if l is not None], 0.01), found)


def overlapping(boxes):
    """The pairs of boxes that overlap by more than half a pixel."""
    found = []
    for i, (one, a) in enumerate(boxes):
        for other, b in boxes[i + 1:]:
            if min(a[2], b[2]) - max(a[0], b[0]) > 0.5 and min(a[3], b[3]) - max(a[1], b[1]) > 0.5:
                found.append((one, other))
    return found
