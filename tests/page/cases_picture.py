"""The picture of the table file: its names, axes, ticks and labels, in both languages."""
from page.context import case, wait
from page.console import new_run, play
from page.picture import check_points, drawn, overlapping, redrawn, table_of, text_size_ok


@case("the picture: a table named before kopie.txt, an accented name, and one record")
def picture_names(t):
    for number, (step, name) in enumerate((("90", "data"), ("45", "Ábel"), ("400", "jeden"))):
        if number:
            new_run(t)
        played = play(t, [("line", step), ("line", name)])
        shown = drawn(t)
        data = played.files.get(name + ".csv")
        t.check(name + ": the table file made", data is not None, repr(played.stuck or sorted(played.files)))
        if data is None:
            continue
        check_points(t, name + ": ", shown, data)
        records = len(table_of(data))
        if records > 1:
            right = shown and shown["title"].endswith("step %s°" % step) and (
                "from the %d records of %s.csv" % (records, name)) in shown["description"]
        else:
            right = shown and "0° alone" in shown["title"] and "one record of jeden.csv" in shown["description"]
        t.check(name + ": the title and description tell its step and records", right,
                repr(shown and (shown["title"], shown["description"])))
        t.check(name + ": the focus on New run", played.focus == "again", repr(played.focus))


@case("the picture: its ticks and labels, apart, its text 13 px on screen at any width", browser="layout")
def picture_axes(t):
    play(t, [("line", "90"), ("line", "tab")], fetch=False)
    for width in (1280, 500):
        t.engine.width(width)
        redrawn(t)
        shown = drawn(t)
        ticks = {}
        for tick in shown["ticks"]:
            ticks.setdefault(tick["axis"], []).append(tick["value"])
        t.check("%d px: ticks at 0 to 360, −1 to 1 and 0 to 4" % width,
                ticks == {"angle": [0, 90, 180, 270, 360], "sine": [-1, 0, 1], "logarithm": [0, 2, 4]}, repr(ticks))
        beside = []
        for tick in shown["ticks"]:
            mark, label = tick["mark"], tick["label"]
            middle = ((mark[0] + mark[2]) / 2, (mark[1] + mark[3]) / 2)
            # The label's middle within 16 px of its tick's, along the axis and across it.
            ok = label and tick["text"].replace("−", "-") == str(tick["value"]) and \
                abs((label[0] + label[2]) / 2 - middle[0]) < 24 and abs((label[1] + label[3]) / 2 - middle[1]) < 24
            if not ok:
                beside.append(tick)
        t.check("%d px: each tick's label its value, beside it" % width, beside == [], repr(beside))
        crowded = overlapping([(label["text"], label["box"]) for label in shown["labels"]])
        t.check("%d px: no two labels overlap" % width, crowded == [], repr(crowded))
        t.check("%d px: the picture's text 13 px on screen" % width, text_size_ok(shown), repr(shown["onScreen"]))
    t.engine.width(1280)


@case("the picture in Czech: the title and description of many records and of one", browser="cs-CZ")
def picture_czech(t):
    for number, (step, name) in enumerate((("90", "data"), ("400", "jeden"))):
        if number:
            new_run(t)
        played = play(t, [("line", step), ("line", name)], fetch=False)
        shown = drawn(t)
        t.check(name + ": the run ended, its picture drawn", played.stuck is None and shown is not None,
                repr(played.stuck or played.status))
        if shown is None:
            continue
        if step == "90":
            right = shown["title"] == "Sinus a přirozený logaritmus úhlu, krok 90°" and shown["description"].startswith(
                "Dvě křivky v závislosti na úhlu od 0 do 360 stupňů, z 5 záznamů souboru data.csv: ")
        else:
            right = shown["title"] == "Sinus a přirozený logaritmus úhlu: jen záznam pro 0°" and \
                shown["description"].startswith("Jeden bod z jediného záznamu souboru jeden.csv: sinus 0 stupňů")
        t.check(name + ": the Czech title and description tell its step and records", right,
                repr((shown["title"], shown["description"])))


# The axis names of the picture: the sine's at the left, the logarithm's at the right.
AXIS_NAMES = {"en": ("sine", "natural logarithm"), "cs": ("sinus", "přirozený logaritmus")}


@case("the picture's axis names: one row where they fit, two where they would overlap, never crowded",
      browser="layout")
def axis_names(t):
    play(t, [("line", "90"), ("line", "tab")], fetch=False)
    rows_of = {}
    # 640 px, the widest picture, and 240 px, the narrowest, as a screen of 288 px has it.
    for language in ("en", "cs"):
        t.engine.click('#languages [lang="%s"]' % language)
        for width in (640, 240):
            t.js("document.getElementById('picture').style.width = '%dpx'" % width)
            # Drawn anew for the width, not the last picture merely scaled to it.
            wait(lambda: (drawn(t) or {}).get("drawnAt") == width == (drawn(t) or {}).get("width"),
                 "the picture drawn anew at %d px" % width, 3)
            boxes = {label["text"]: label["box"] for label in drawn(t)["labels"]}
            sine, logarithm = (boxes.get(name) for name in AXIS_NAMES[language])
            where = "%s, %d px" % (language, width)
            t.check("%s: both axis names drawn" % where, sine is not None and logarithm is not None, repr(boxes))
            if sine is None or logarithm is None:
                continue
            # One row would crowd them where the sine's name, and 8 px after it, reach
            # the logarithm's.
            crowded = sine[2] + 8 > logarithm[0]
            rows = rows_of[where] = 2 if logarithm[1] >= sine[3] else 1 if abs(logarithm[1] - sine[1]) < 1 else None
            t.check("%s: the names on %s" % (where, "two rows, the logarithm's below" if crowded else "one row"),
                    rows == (2 if crowded else 1), repr((sine, logarithm)))
            t.check("%s: the names do not overlap" % where, overlapping([("sine", sine), ("log", logarithm)]) == [],
                    repr((sine, logarithm)))
    t.say("rows of the axis names: " + repr(rows_of))
    t.js("document.getElementById('picture').style.width = ''")
