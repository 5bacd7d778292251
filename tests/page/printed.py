"""The page as a printer or a screen in a scheme shows it: a printed PDF's text, page by
page, and the colours of its letters, read with poppler's pdftotext and pdftocairo; and
WCAG's contrast of two CSS colours."""
import os
import re
import subprocess
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree

WHITE = (255, 255, 255)


def normal(text):
    """A line as the comparisons take it: ligatures undone, blanks run together."""
    return " ".join(unicodedata.normalize("NFKC", text).split())


def pages(pdf):
    """The text of each printed page, as its lines lie on the paper."""
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", "-", "-"], input=pdf, capture_output=True,
                          check=True).stdout.decode()
    # Each page ends with a form feed.
    return [[normal(line) for line in page.split("\n") if line.strip()] for page in text.split("\f")[:-1]]


def letter_colours(pdf, sheets):
    """The colour of every letter printed on its sheets, from each drawn as SVG: a glyph
    takes the fill of the nearest group around it that gives one."""
    found = set()
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "page.pdf")
        with open(source, "wb") as out:
            out.write(pdf)
        for number in range(1, sheets + 1):
            drawn = os.path.join(folder, "%d.svg" % number)
            subprocess.run(["pdftocairo", "-svg", "-f", str(number), "-l", str(number), source, drawn], check=True)
            walk(ElementTree.parse(drawn).getroot(), None, found)
    return found


def walk(element, fill, found):
    style = element.get("style", "")
    match = re.search(r"fill:\s*(rgb\([^)]*\)|#[0-9a-fA-F]{6})", style) or re.search(
        r"^(rgb\([^)]*\)|#[0-9a-fA-F]{6})$", element.get("fill", ""))
    fill = match.group(1) if match else fill
    reference = element.get("{http://www.w3.org/1999/xlink}href", "") or element.get("href", "")
    if element.tag.endswith("use") and reference.startswith("#glyph"):
        found.add(colour(fill or "rgb(0,0,0)"))
    for child in element:
        walk(child, fill, found)


def colour(text):
    """A colour of CSS or SVG, rgb(…) with numbers or percentages or #rrggbb, as three
    numbers to 255; None for a transparent one."""
    if text.startswith("#"):
        return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
    parts = re.findall(r"[0-9.]+%?", text)
    if len(parts) == 4 and float(parts[3]) == 0:
        return None
    return tuple(round(float(p[:-1]) * 2.55) if p.endswith("%") else round(float(p)) for p in parts[:3])


def contrast(one, other):
    """WCAG's contrast ratio of two colours."""
    def luminance(rgb):
        linear = [c / 255 / 12.92 if c / 255 <= 0.03928 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in rgb]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    high, low = sorted((luminance(one), luminance(other)), reverse=True)
    return (high + 0.05) / (low + 0.05)
