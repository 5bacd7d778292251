"""The page as a whole: its markup, the accessibility tree, axe-core, and nothing asked,
stored or said."""
from browser_checker.context import case, wait
from browser_checker.console import copy_with, failure, play
from browser_checker.layout import axe


@case("the markup: the console, the live regions, the failure box, the manuals")
def markup(t):
    roles = t.js("""var panel = document.getElementById('panel');
      return [panel.getAttribute('role'), panel.getAttribute('aria-live'), panel.getAttribute('aria-label'), panel.lang,
              panel.getAttribute('tabindex'), document.querySelector('label[for=line]').textContent,
              document.getElementById('status').getAttribute('role'),
              document.getElementById('failed').getAttribute('role'),
              document.getElementById('failed').hidden,
              Array.prototype.map.call(document.querySelectorAll('.manual h1'), function (h) { return h.id; }),
              parseFloat(getComputedStyle(document.querySelector('.manual h2')).fontSize) <
                parseFloat(getComputedStyle(document.querySelector('h1')).fontSize),
              getComputedStyle(document.querySelector('.manual h2 a')).textDecorationLine,
              (document.querySelector('meta[name=viewport]') || {}).content,
              document.getElementById('languages').getAttribute('role'),
              document.getElementById('languages').getAttribute('aria-label')]""")
    t.check("the console a named live region in Czech that a keyboard reaches, the input labelled",
            roles[:2] == ["log", "polite"] and roles[2] != "" and roles[3:5] == ["cs", "0"] and roles[5] != "",
            repr(roles))
    t.check("the status a status region, the failure box an alert, hidden at the start",
            roles[6:9] == ["status", "alert", True], repr(roles[6:9]))
    t.check("the manuals' headings below the title, smaller and not underlined", roles[9:12] == [[], True, "none"],
            repr(roles[9:12]))
    t.check("a viewport meta for phones", roles[12] == "width=device-width, initial-scale=1", repr(roles[12]))
    t.check("the language switch a group named Language", roles[13:] == ["group", "Language"], repr(roles[13:]))


@case("the accessibility tree: the language switch, the status and the failure box announced", ("chromium",))
def tree(t):
    def groups():
        return [node.get("name", {}).get("value") for node in t.engine.cdp("Accessibility.getFullAXTree")["nodes"]
                if node.get("role", {}).get("value") == "group"]
    t.check("the language switch announced as a group named Language", "Language" in groups(), repr(groups()))
    t.engine.click('#languages [lang="cs"]')
    t.check("in Czech, as a group named Jazyk", "Jazyk" in groups(), repr(groups()))
    t.engine.click('#languages [lang="en"]')
    play(t, [("line", "90"), ("line", "tab")], fetch=False)

    def announced(role):
        for node in t.engine.cdp("Accessibility.getFullAXTree")["nodes"]:
            if node.get("role", {}).get("value") == role:
                return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}.get("live")
        return None
    t.check("the status region announces politely", announced("status") == "polite", repr(announced("status")))
    t.engine.open("file://" + copy_with(t, "no-webassembly", "delete window.WebAssembly;"))
    wait(lambda: failure(t), "the page's word on WebAssembly")
    t.check("the failure box announces assertively", announced("alert") == "assertive", repr(announced("alert")))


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
