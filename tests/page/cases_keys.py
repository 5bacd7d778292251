"""Keys: Ctrl+D and the other keys, Tab and Shift+Tab, the box's attributes and keyboards."""
import json
import time

from named_cases import Limit
from page.context import case, wait
from page.expected import NAME_PROMPT, STATUS, STEP_PROMPT
from page.console import echoed, focused, native, open_page, panel, play, result_shown, send


@case("keys: only Ctrl+D ends the input, and the browser does nothing with it")
def keys(t):
    t.js("""window.ctrlD = [];
      window.addEventListener('keydown', function (event) {
        if (event.ctrlKey && (event.key === 'd' || event.key === 'D')) window.ctrlD.push(event.defaultPrevented);
      });""")
    ended = []
    for modifier, key in (("Control", "a"), ("Control", "c"), ("Control", "v"), ("Control", None),
                          ("Shift", "D"), (None, "d")):
        t.engine.keys(modifier, key)
        time.sleep(0.1)
        if t.js("return !document.getElementById('result').hidden || document.getElementById('line').disabled"
                " || document.getElementById('panel').textContent !== %s" % json.dumps(STEP_PROMPT)):
            ended.append("+".join(filter(None, (modifier, key))))
            break
    t.check("Ctrl+A, Ctrl+C, Ctrl+V, Control alone, Shift+D and d leave the run reading", ended == [],
            "the run ended at " + ", ".join(ended))
    if ended:
        return
    t.js("document.getElementById('line').value = ''")
    t.engine.ctrl_d()
    wait(lambda: result_shown(t), "the status after Ctrl+D")
    t.check("Ctrl+D ends the input", t.js("return document.getElementById('status').textContent") == STATUS["en"][1])
    t.check("Ctrl+D's key event cancelled, so that the browser does nothing of its own with it",
            t.js("return window.ctrlD") == [True], repr(t.js("return window.ctrlD")))


@case("keys: during a run Shift+Tab from the box reaches the console, and Tab comes back")
def tab_order(t):
    t.engine.type("90")
    t.engine.press_enter()
    wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
    t.engine.keys("Shift", "Tab")
    time.sleep(0.2)
    t.check("Shift+Tab from the box: the focus on the console, which a keyboard can then scroll",
            focused(t) == "panel", repr(focused(t)))
    t.engine.press_tab()
    time.sleep(0.2)
    t.check("Tab from the console: the focus back in the box", focused(t) == "line", repr(focused(t)))


@case("the box: its attributes, and the keyboard that each prompt asks for")
def box(t):
    attributes = t.js("""var line = document.getElementById('line');
      return ['autocomplete', 'autocapitalize', 'autocorrect', 'spellcheck', 'enterkeyhint'].map(function (name) {
        return line.getAttribute(name); });""")
    t.check("autocomplete, autocapitalize and autocorrect off, no spelling check, Enter labelled send",
            attributes == ["off", "off", "off", "false", "send"], repr(attributes))
    played = play(t, [("line", "abc"), ("line", "90"), ("line", "tab")], fetch=False)
    t.check("the box numeric at each step prompt, text at the name prompt",
            [p["inputmode"] for p in played.prompts] == ["numeric", "numeric", "text"], repr(played.prompts))
    # The click starts the new run at once; the program reads only once it has loaded.
    asked = t.js("document.getElementById('again').click();"
                 " return document.getElementById('line').getAttribute('inputmode')")
    t.check("New run after the name: the box numeric at once, before the program reads", asked == "numeric",
            repr(asked))
    wait(lambda: STEP_PROMPT in panel(t), "the first prompt of the new run")
    t.check("the box numeric again at a new run's first prompt",
            t.js("return document.getElementById('line').getAttribute('inputmode')") == "numeric")


@case("one character: Enter on an empty box and a digit ended by Ctrl+D, each echoed as a console does")
def one_character(t):
    send(t, "line", "")
    # The program goes on reading for its step: the console is its prompt and the echo.
    try:
        wait(lambda: panel(t) == STEP_PROMPT + "\n", "the empty line echoed")
    except Limit:
        pass
    t.check("Enter on an empty box: its line end echoed after the prompt", panel(t) == STEP_PROMPT + "\n",
            repr(panel(t)))
    open_page(t)
    console, _, _ = native(t.program, "5")
    send(t, "ctrl-d", "5")
    wait(lambda: result_shown(t), "the status after Ctrl+D")
    t.check("a digit ended by Ctrl+D: echoed, then the native program's console",
            panel(t) == echoed(console, ["5"]), repr(panel(t)) + " against " + repr(echoed(console, ["5"])))
