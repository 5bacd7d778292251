"""What a blind person hears of a visit to the page with Orca, in turn: the page opened,
a run of step 90, New run, a run of step 1, the console read with the reading keys, the
files reached by Tab and by the heading key, and a run that cannot start."""
import os
import subprocess
import tempfile
import wave

from page.console import echoed, native
from screenreader.context import case
from screenreader.session import names_address
from screenreader.expected import BROWSE_MODE, BUTTON, ENTRY, FOCUS_MODE, LISTENER, MINUTE, NAME_PROMPT, \
    STATUS, STEP_PROMPT, WORDS

HEARD_LINES = 8  # the program's lines that a piece of its output is said with, at most
MODES = (FOCUS_MODE, BROWSE_MODE)  # Orca's word on its own mode, which comes between


def lines_of(said):
    return [line.strip() for text in said for line in text.split("\n")]


def count(said, text):
    return sum(text in utterance for utterance in said)


def first(said, text, start=0):
    """The index of the first utterance from start that holds text, or None."""
    return next((i for i in range(start, len(said)) if text in said[i]), None)


def in_order(said, *texts):
    """Whether each text is said after the one before it."""
    at = 0
    for text in texts:
        found = first(said, text, at)
        if found is None:
            return False
        at = found + 1
    return True


def entry(t):
    return LISTENER[t.language]["line"] + ENTRY


def the_box_then(t, said, prompt):
    """The checks that the box is said as an entry in focus mode, before the prompt, said once."""
    t.check("the box said as an entry, then focus mode, then the prompt",
            in_order(said, entry(t), FOCUS_MODE, prompt.strip()), repr(said))
    t.check("the prompt said once", count(said, prompt.strip()) == 1, repr(said))
    t.check("no heading, nothing read from the top", not any("heading" in s or "Wrapping" in s for s in said),
            repr(said))


def of_the_page(said, address):
    """What was said of the page that opened at address: not Orca's own words on its loading
    and its mode, which come before or after the page's first words as the browser's
    events fall, nor what it said of the address bar after the address was typed."""
    own = ("Loading.", "Please wait.", "Finished loading", "Page has", FOCUS_MODE, BROWSE_MODE)
    return [s for s in said if not s.strip().startswith(own) and not names_address(s) and s.strip() not in address]


def answered(t, answer, condition, what):
    """The answer typed with real keys and Enter; what is said of it, less Orca's own echo
    of what was typed: on a loaded machine it may take a key that it heard late for text
    put in, and say it, as it would for any text that a program put in the box."""
    mark = len(t.session.said())
    t.session.type(answer)
    t.session.keys("Return")
    typed = set(answer) | {answer}
    return [said for said in t.heard(mark, condition, what) if said.strip() not in typed]


def end_heard(t, step):
    """The name tab typed for a run of step; the checks of its end: the status first, New
    run once, then the program's last words in one, at most HEARD_LINES lines and how many
    more, nothing else. What was said of the end."""
    answer, listing = "tab", listing_of(t, step)[0]
    said = answered(t, answer, lambda text: LISTENER[t.language]["more"].search(text),
                    "the end of the run, said by Orca")
    status, again = STATUS[t.language][0], WORDS[t.language]["again"] + BUTTON
    t.check("the status said first, before anything else of the end", said[:1] and status in said[0], repr(said[:3]))
    t.check("New run said once", count(said, again) == 1, repr(said))
    after = [s for s in said[(first(said, again) or len(said)) + 1:] if s not in MODES]
    shown = [" ".join(line.split()) for line in listing if line.strip()]
    words = " ".join(shown[:HEARD_LINES]) + " "
    last = " ".join(after[0].split()) if after else ""
    more = LISTENER[t.language]["more"]
    t.check("then the program's first %d lines, and how many more" % HEARD_LINES,
            last.startswith(words) and more.fullmatch(last[len(words):]) is not None and
            " %d " % (len(shown) - HEARD_LINES) in " " + last[len(words):], repr(after[:1]))
    t.check("no echo of the answer, no prompt again", answer not in lines_of(said) and
            not any("Zadej" in s for s in said), repr(said))
    t.check("no late word from the box", count(said[(first(said, again) or 0):], entry(t)) == 0, repr(said))
    return said


def listing_of(t, step):
    """What the native program writes after the name prompt, as lines."""
    console, _, files = native(t.program, "%d\ntab\n" % step)
    return console.split(NAME_PROMPT, 1)[1].split("\n"), console, files


@case("the page opened: the box said as an entry in focus mode, then the first prompt once")
def opened(t):
    mark = t.session.browse("file://" + t.pages["page"])
    said = t.heard(mark, lambda text: STEP_PROMPT.strip() in text, "the first prompt, said by Orca")
    the_box_then(t, said, STEP_PROMPT)


@case("step 90 typed: the name prompt said once as it comes, without the prompt before it or the step's echo")
def step_typed(t):
    said = answered(t, "90", lambda text: NAME_PROMPT.strip() in text, "the name prompt, said by Orca")
    t.check("the name prompt said once, the step's prompt not again",
            count(said, NAME_PROMPT.strip()) == 1 and count(said, STEP_PROMPT.strip()) == 0, repr(said))
    t.check("no echo of the step", "90" not in lines_of(said), repr(said))


@case("step 90's end: the status said first, New run once, then the program's last words, no late word from the box")
def end_of_90(t):
    end_heard(t, 90)


@case("New run: the box said as an entry in focus mode, then the first prompt once; a step typed at once is taken")
def new_run(t):
    mark = len(t.session.said())
    t.session.keys("Return")
    said = t.heard(mark, lambda text: STEP_PROMPT.strip() in text, "the first prompt of the new run, said by Orca")
    the_box_then(t, said, STEP_PROMPT)
    said = answered(t, "1", lambda text: NAME_PROMPT.strip() in text, "the name prompt, said by Orca")
    t.check("the step typed at once taken: the name prompt said", count(said, NAME_PROMPT.strip()) == 1, repr(said))


@case("step 1's end: said within a minute of speech, with how many more lines the console holds")
def end_of_1(t):
    said = end_heard(t, 1)
    seconds = speech_seconds("\n".join(said))
    t.check("all of it within a minute of speech", seconds <= MINUTE, "%.0f s of speech" % seconds)


def speech_seconds(text):
    """How long espeak-ng, the voice that Orca speaks with, takes to say text."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "said.wav")
        subprocess.run(["espeak-ng", "-w", path, text], check=True, capture_output=True, timeout=120)
        with wave.open(path) as sound:
            return sound.getnframes() / sound.getframerate()


def children(tree, index):
    """The indices of the children of the accessible at index."""
    found, at = [], index + 1
    while at < len(tree) and tree[at]["depth"] > tree[index]["depth"]:
        if tree[at]["depth"] == tree[index]["depth"] + 1:
            found.append(at)
        at += 1
    return found


def text_in(tree, index):
    """The text of the accessible at index with its children's in place of the object
    characters that stand for them, as the reading keys read it."""
    node = tree[index]
    parts, objects = [], iter(children(tree, index))
    for character in node["text"] or "":
        if character == "\ufffc":
            child = next(objects, None)
            parts.append(text_in(tree, child) if child is not None else "")
        else:
            parts.append(character)
    return "".join(parts)


@case("the reading keys: every line of the console in the accessibility tree, each of its blocks too")
def every_line(t):
    _, console, _ = listing_of(t, 1)
    tree = t.session.tree()
    named = [i for i, node in enumerate(tree or []) if node["name"] == LISTENER[t.language]["log"]]
    whole = text_in(tree, named[0]) if named else None
    expected = echoed(console, ["1\n", "tab\n"])
    t.check("the console's whole text, %d lines, there as it shows" % expected.count("\n"), whole == expected,
            "no console in the tree" if whole is None else "%d lines, the first that differs: %r" % (
                whole.count("\n"), next((a for a, b in zip(whole.split("\n"), expected.split("\n")) if a != b),
                                        whole[len(expected):][:80]))
            if whole != expected else "")
    blocks = [tree[i] for i in children(tree, named[0])] if named else []
    empty = [i for i, node in enumerate(blocks) if not (node["text"] or "").strip()]
    t.check("none of its %d blocks empty" % len(blocks), blocks and empty == [], repr(empty))


@case("the files: Tab says each link's download, its name and size; the heading key reaches the files' heading")
def files(t):
    _, _, made = listing_of(t, 1)
    mark = len(t.session.said())
    t.session.keys("Tab")
    name = "%s kopie.txt, %d %s" % (LISTENER[t.language]["download"], len(made["kopie.txt"]),
                                    WORDS[t.language]["bytes"])
    said = t.heard(mark, lambda text: "link" in text, "the first download, said by Orca")
    t.check("the first link says %r" % name, any(name in s and "link" in s for s in said), repr(said))
    mark = len(t.session.said())
    t.session.keys("shift+h")
    heading = WORDS[t.language]["files"]
    said = t.heard(mark, lambda text: "heading" in text, "the heading before it, said by Orca")
    t.check("the heading key reaches %r as a heading" % heading, any(heading in s and "heading" in s for s in said),
            repr(said))


@case("a page whose program cannot start: its word said first, as it has the focus, no prompt; New run reached by Tab")
def cannot_start(t):
    address = "file://" + t.pages["no-webassembly"]
    mark = t.session.go(address)
    word = WORDS[t.language]["webassembly"]
    said = t.heard(mark, lambda text: word in text, "the page's word, said by Orca")
    page = of_the_page(said, address)
    t.check("the word said once, before anything else of the page", count(said, word) == 1 and page[:1] and
            word in page[0], repr(said))
    t.check("no prompt", count(said, "Zadej") == 0, repr(said))
    again = WORDS[t.language]["again"]
    for _ in range(3):
        mark = len(t.session.said())
        t.session.keys("Tab")
        said = t.heard(mark, lambda text: text, "what Tab reaches, said by Orca")
        if count(said, again):
            break
    t.check("New run reached by Tab, said as a button", any(again in s and "button" in s for s in said), repr(said))
