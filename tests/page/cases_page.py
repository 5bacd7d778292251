"""The page as a whole: its markup, the accessibility tree, axe-core, and nothing asked,
stored or said. What a screen reader makes of it is tests/screenreader/check's."""
from page.context import case, wait
from page.console import copy_with, failure, play
from page.expected import STATUS, WORDS
from page.layout import axe


@case("the markup: the console, the listener's region, the result and its name, the failure box, the manuals")
def markup(t):
    roles = t.js("""var panel = document.getElementById('panel'), heard = document.getElementById('heard');
      var failed = document.getElementById('failed'), heading = document.getElementById('files-heading');
      return [panel.getAttribute('role'), panel.getAttribute('aria-live'), panel.getAttribute('aria-label'), panel.lang,
              panel.getAttribute('tabindex'), document.querySelector('label[for=line]').textContent,
              heard.getAttribute('role'), heard.lang, heard.getBoundingClientRect().width <= 1,
              document.getElementById('result').getAttribute('aria-labelledby'), failed.getAttribute('tabindex'),
              failed.hidden, failed.getAttribute('role'), document.getElementById('status').getAttribute('role'),
              heading.getAttribute('role'), heading.getAttribute('aria-level'),
              Array.prototype.map.call(document.querySelectorAll('.manual h1'), function (h) { return h.id; }),
              parseFloat(getComputedStyle(document.querySelector('.manual h2')).fontSize) <
                parseFloat(getComputedStyle(document.querySelector('h1')).fontSize),
              getComputedStyle(document.querySelector('.manual h2 a')).textDecorationLine,
              (document.querySelector('meta[name=viewport]') || {}).content,
              document.getElementById('languages').getAttribute('role'),
              document.getElementById('languages').getAttribute('aria-label')]""")
    t.check("the console a named region in Czech that a keyboard reaches, not live, the input labelled",
            roles[:2] == [None, None] and roles[2] != "" and roles[3:5] == ["cs", "0"] and roles[5] != "",
            repr(roles[:6]))
    t.check("what a listener hears as it comes a log of its own in Czech, out of sight",
            roles[6:9] == ["log", "cs", True], repr(roles[6:9]))
    t.check("the result named by the failure and the status, neither live; the failure box focusable by the page and "
            "hidden at the start", roles[9:14] == ["failed status", "-1", True, None, None], repr(roles[9:14]))
    t.check("the files' heading a heading of the second level", roles[14:16] == ["heading", "2"], repr(roles[14:16]))
    t.check("the manuals' headings below the title, smaller and not underlined", roles[16:19] == [[], True, "none"],
            repr(roles[16:19]))
    t.check("a viewport meta for phones", roles[19] == "width=device-width, initial-scale=1", repr(roles[19]))
    t.check("the language switch a group named Language", roles[20:] == ["group", "Language"], repr(roles[20:]))


@case("the accessibility tree: the language switch, the result named by its status or failure, the downloads",
      ("chromium",))
def tree(t):
    def named(role):
        return [node.get("name", {}).get("value") for node in t.engine.cdp("Accessibility.getFullAXTree")["nodes"]
                if node.get("role", {}).get("value") == role]
    t.check("the language switch announced as a group named Language", "Language" in named("group"),
            repr(named("group")))
    t.engine.click('#languages [lang="cs"]')
    t.check("in Czech, as a group named Jazyk", "Jazyk" in named("group"), repr(named("group")))
    t.engine.click('#languages [lang="en"]')
    play(t, [("line", "90"), ("line", "tab")], fetch=False)
    t.check("the result a region named by the status", STATUS["en"][0] in named("region"), repr(named("region")))
    sizes = t.js("""return Array.prototype.map.call(document.querySelectorAll('#files a'), function (a) {
      return a.textContent + ', ' + a.nextSibling.textContent.slice(2, -1); });""")
    t.check("each download named as one, with its size", named("link")[-2:] == ["Download " + s for s in sizes],
            repr((named("link")[-2:], sizes)))
    t.engine.open("file://" + copy_with(t, "no-webassembly", "delete window.WebAssembly;"))
    wait(lambda: failure(t), "the page's word on WebAssembly")
    t.check("after a failure, the result a region named by it", WORDS["en"]["webassembly"] in named("region"),
            repr(named("region")))


@case("axe-core at the start, in the middle and at the end of a dialogue")
def axe_desktop(t):
    axe(t, "at the start", "English")
    play(t, [("line", "90"), ("line", "tab")], lambda: axe(t, "in the middle of a dialogue", "English"), fetch=False)
    axe(t, "after a run", "English")


@case("nothing asked, stored or said: no request but file: and data:, no storage, no console message")
def surroundings(t):
    play(t, [("line", "90"), ("line", "tab")])
    requests = t.engine.requests()
    if requests is not None:
        outside = [url for url in requests if not url.startswith(("file:", "data:"))]
        t.check("no request of the page's own but file: and data:", outside == [], repr(outside))
    stored = t.js("return [document.cookie, localStorage.length, sessionStorage.length]")
    t.check("nothing stored: no cookie, no local or session storage", stored == ["", 0, 0], repr(stored))
    messages = t.engine.messages()
    if messages is not None:
        t.check("nothing said in the browser's console", messages == [], repr(messages))
