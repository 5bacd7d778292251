"""The page's languages: the browser's preferred ones, the switch, Czech throughout."""
from page import engines
from page.context import case, wait
from page.expected import NAME_PROMPT, STATUS, WORDS
from page.console import check_dialogue, focused, new_run, panel, result_shown
from page.picture import drawn
from page.layout import axe


def page_words(t):
    return t.js("""return { lang: document.documentElement.lang, again: document.getElementById('again').textContent,
      end: document.getElementById('end').textContent.replace(' (Ctrl+D)', ''),
      send: document.getElementById('send').textContent,
      about: document.getElementById('about').textContent, label: document.getElementById('line-label').textContent,
      log: document.getElementById('panel').getAttribute('aria-label'),
      switch: document.getElementById('languages').getAttribute('aria-label'),
      pressed: Array.prototype.map.call(document.querySelectorAll('#languages button'), function (b) {
        return [b.lang, b.getAttribute('aria-pressed'), b.textContent]; }) };""")


def check_words(t, language, when):
    words = page_words(t)
    expected = WORDS[language]
    t.check("the page's words in %s %s" % ({"en": "English", "cs": "Czech"}[language], when),
            words["lang"] == language and words["again"] == expected["again"] and words["end"] == expected["end"]
            and words["send"] == expected["send"] and words["switch"] == expected["switch"]
            and words["pressed"] == [["en", str(language == "en").lower(), "English"],
                                     ["cs", str(language == "cs").lower(), "Čeština"]], repr(words))
    return words


def language_case(name, languages, expected, where):
    @case("language: %s gives %s" % (languages, {"en": "English", "cs": "Czech"}[expected]), where, languages)
    def language(t):
        check_words(t, expected, "for " + name)


language_case("Czech first", "de-DE,cs", "cs", ("chromium", "firefox"))
language_case("Slovak", "sk-SK", "cs", engines.ENGINES)
language_case("English first", "en-US,cs", "en", ("chromium", "firefox"))
language_case("English first, a Czech interface", "en-GB,cs:cs", "en", ("chromium",))


@case("language: the switch, mid-run and after the end, touches neither the run nor its console")
def switch(t):
    before = page_words(t)
    t.engine.type("90")
    t.engine.press_enter()
    wait(lambda: NAME_PROMPT in panel(t), "the name prompt")
    console = panel(t)
    t.engine.click('#languages [lang="cs"]')
    after = check_words(t, "cs", "after the switch mid-run")
    changed = [key for key in ("about", "label", "log") if before[key] == after[key]]
    t.check("every word of the page's own changed", changed == [], repr(changed))
    t.check("the console untouched, the run reading, the cursor back in the box",
            panel(t) == console and not result_shown(t) and focused(t) == "line")
    t.engine.type("tab")
    t.engine.press_enter()
    wait(lambda: result_shown(t), "the status")
    t.check("the status in Czech", t.js("return document.getElementById('status').textContent") == STATUS["cs"][0])
    t.check("the files' heading in Czech", t.js("return document.getElementById('files-heading').textContent")
            == WORDS["cs"]["files"])
    shown = drawn(t)
    t.check("the picture in Czech", shown and shown["title"].startswith(WORDS["cs"]["title"]) and
            WORDS["cs"]["axis"] in [label["text"] for label in shown["labels"]], repr(shown and shown["title"]))
    t.engine.click('#languages [lang="en"]')
    check_words(t, "en", "after the switch back")
    shown = drawn(t)
    t.check("the status, the notes and the picture in English again",
            t.js("return document.getElementById('status').textContent") == STATUS["en"][0] and
            all(WORDS["en"]["bytes"] in note for note in t.js(
              "return Array.prototype.map.call(document.querySelectorAll('#files li'),"
              " function (li) { return li.textContent; })"))
            and shown["title"].startswith(WORDS["en"]["title"]))


@case("Czech: the page's words, the statuses, the notes, axe-core", browser="cs-CZ")
def czech(t):
    check_words(t, "cs", "under a Czech browser")
    axe(t, "at the start", "Czech")
    check_dialogue(t, [("line", "90"), ("line", "../tab")], "cs",
                   lambda: axe(t, "in the middle of a dialogue", "Czech"))
    shown = drawn(t)
    t.check("the picture in Czech", shown is not None and shown["title"].startswith("Sinus"),
            repr(shown and shown["title"]))
    axe(t, "after a run", "Czech")
    for actions in ([("end", "")], [("line", "90"), ("line", "nikde/tab")]):
        new_run(t)
        check_dialogue(t, actions, "cs")
