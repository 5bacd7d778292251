"""What a person sees of the installer, and does with it: its windows, pages and boxes
found on screen, their buttons pressed, a whole interactive install."""
import time

from installer.expected import BACK, IDCANCEL, IDOK, IDRETRY, KEY_WORDS, MINE, NEXT, SYSTEM, TEXTS
from installer.prefix import Status
from installer.windows import describe


def installer_windows(driver):
    return [w for w in driver.windows() if w.title.startswith(("tabulka", "Instalace", "Odinstalace"))]


def wait_window(t, driver, condition, what, seconds=15):
    """The first window on screen that condition accepts, once it has a button to press."""
    return t.prefix.wait(lambda: next((w for w in driver.windows() if w.buttons() and condition(w)), None),
                         what, seconds, every=0.1)


def page_of(t, driver, language, words, previous=None, field=False, title=None, button=NEXT):
    """The installer's window once it shows a page that holds words, with its Next,
    Install or Close button on (or the button given, None for none); a new one where
    previous gives the last, and a folder field where field says so."""
    title = title or TEXTS[language]["title"]
    return wait_window(t, driver, lambda w: w.title.startswith(title) and any(words in text for text in w.texts())
                       and (previous is None or w.texts() != previous) and (not field or folder_field(w)) and
                       (button is None or w.button(button) is not None and w.button(button)["enabled"]),
                       "the page with %r" % words)


def message_box(t, driver, text):
    """The message box that says text: a window whose static text it is, with buttons."""
    return wait_window(t, driver, lambda w: any(c["class"] == "Static" and c["text"] == text for c in w.controls),
                       "the message box saying %r" % text)


def no_nsis_box(t, windows):
    """None of NSIS's own boxes, such as its Abort/Retry/Ignore box on a file it cannot
    write: every box on screen says one of the script's texts."""
    theirs = [w for w in windows if any("Error opening file" in text or "Chyba" in text for text in w.texts())]
    return t.check("none of NSIS's own boxes", theirs == [], describe(theirs))


def check_mode_page(t, window, language, checked):
    words = TEXTS[language]
    radios = [c for c in window.controls if c["class"] == "Button" and c["text"] in (words["current"], words["all"])]
    t.check("%s: the first page asks %r with its two choices, %s checked" % (language, words["mode"], checked),
            words["mode"] in window.texts() and words["install"] in window.texts() and len(radios) == 2 and
            [c["text"] for c in radios if c["checked"]] == [words[checked]], repr(window.texts()))
    check_fit(t, window, language, "the first page")
    buttons = {c["id"]: c["text"] for c in window.buttons()}
    t.check("%s: Next and Cancel to press" % language, NEXT in buttons and IDCANCEL in buttons, repr(buttons))


def check_fit(t, window, language, what):
    """Every choice and button of a page or a box within its control: its text (as the
    driver measures it, its & too) and, at 96 DPI, 20 px for a choice's circle and 8 px
    for a button's edges, scaled with the screen."""
    scale = t.prefix.dpi / 96
    choices = (TEXTS[language]["current"], TEXTS[language]["all"])
    crowded = [(c["text"], c["width"], c["room"]) for c in window.controls if c["class"] == "Button" and
               c["visible"] and c["text"] and c["width"] + (20 if c["text"] in choices else 8) * scale > c["room"]]
    t.check("%s: %s: each choice and button fits its control at %d DPI" % (language, what, t.prefix.dpi),
            crowded == [], repr(crowded))


def folder_field(window):
    return next((c["text"] for c in window.controls if c["class"] == "Edit" and c["visible"]), None)


def press(t, driver, window, number):
    button = window.button(number)
    ok = button is not None and button["enabled"] and driver.click(button)
    t.check("button %d of %r pressed" % (number, window.title), ok, describe([window]))
    return ok


def retried(t, driver, process, box, text):
    """Retry pressed on a box that says text while what it waits for goes on: the check
    that the same run shows it again, or the status it ended with instead; the box."""
    press(t, driver, box, IDRETRY)
    found = t.prefix.wait(lambda: process.poll() is not None or next(
        (w for w in driver.windows() if w.handle != box.handle and text in w.texts() and w.buttons()), None),
        "the box again after Retry, or the run's end", 15, every=0.1)
    again = None if found is True else found
    t.check("Retry while tabulka runs: the box again", again is not None,
            again is None and "it ended instead, with %s" % Status(process.returncode))
    return again


def choose(t, driver, window, language, mode):
    radio = next((c for c in window.controls if c["class"] == "Button" and c["text"] == TEXTS[language][mode]), None)
    return t.check("%s chosen" % mode, radio is not None and driver.click(radio))


def finish_page(t, driver, language, folder_window=None):
    done = page_of(t, driver, language, KEY_WORDS[language]["done"], folder_window and folder_window.texts())
    t.check("the last page says the install is complete, with Close to press", done.button(NEXT) is not None and
            done.button(NEXT)["enabled"], describe([done]))
    return done


def interactive(t, language, mode, keyboard=False, setup="shipped", given=None):
    """An interactive install in the mode chosen on the first page, each page checked;
    given is the folder that /D= gives."""
    words = TEXTS[language]
    process = t.setup(*(["/D=" + given] if given else []), setup=setup, language=language, wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, language, words["mode"])
        t.check("the window's title starts %r" % words["title"], first.title.startswith(words["title"]), first.title)
        check_mode_page(t, first, language, "current")
        if keyboard:
            choice = {c["text"]: c["handle"] for c in first.controls}
            t.check("the focus on Next, the default button", driver.focus(first) == first.button(NEXT)["handle"],
                    driver.focus(first))
            for _ in range(4):
                if driver.focus(first) == choice[words["current"]]:
                    break
                driver.key(first, "tab")
                time.sleep(0.2)
            t.check("Tab reaches the checked choice", driver.focus(first) == choice[words["current"]])
            for key, expected in (("down", "all"), ("up", "current")):
                driver.key(first, key)
                time.sleep(0.3)
                now = [c["text"] for c in driver.windows()[0].controls if c["checked"] and c["class"] == "Button"]
                t.check("the %s arrow checks %r" % (key, words[expected]), now == [words[expected]], now)
            driver.key(first, "return")
        else:
            if mode == "all":
                choose(t, driver, first, language, "all")
            press(t, driver, first, NEXT)
        folder = page_of(t, driver, language, KEY_WORDS[language]["folder"], field=True)
        check_fit(t, folder, language, "the folder page")
        shown = [w for w in installer_windows(driver)]
        t.check("one installer window on screen", len(shown) == 1, describe(shown))
        if mode == "all":
            t.check("the folder page shown by the copy with rights, not the first", folder.pid != first.pid)
            t.check("the first page not asked again", not any(words["mode"] in w.texts() for w in shown))
        proposed = given or (SYSTEM if mode == "all" else MINE)
        t.check("the folder proposed: %s" % proposed, folder_field(folder) == proposed, folder_field(folder))
        t.check("Back, Install and Cancel to press", all(folder.button(n) is not None for n in (BACK, NEXT, IDCANCEL)))
        if keyboard:
            driver.key(folder, "return")
        else:
            press(t, driver, folder, NEXT)
        done = finish_page(t, driver, language, folder)
        check_fit(t, done, language, "the last page")
        no_nsis_box(t, driver.windows())
        if keyboard:
            t.check("the focus on Close", driver.focus(done) == done.button(NEXT)["handle"])
            driver.key(done, "space")
        else:
            press(t, driver, done, NEXT)
        status = t.prefix.finish(process, "the setup")
        t.check("status 0", status == 0, status)


def box_case(t, language, text, run, status, button=IDOK):
    """A run that shows the message box saying text, pressed at button; its status."""
    process = run()
    with t.driver() as driver:
        box = message_box(t, driver, text)
        check_fit(t, box, language, "the box")
        buttons = sorted(c["id"] for c in box.buttons())
        t.check("%s: the box says %r, with %s" % (language, text, "OK" if button == IDOK else "Retry and Cancel"),
                buttons == ([IDOK] if button == IDOK else [IDCANCEL, IDRETRY]), repr((box.texts(), buttons)))
        no_nsis_box(t, driver.windows())
        press(t, driver, box, button)
        got = t.prefix.finish(process, "the run that showed the box")
        t.check("%s: status %d" % (language, status), got == status, got)
