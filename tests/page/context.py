"""The page's cases: how they are registered and what each is given.

Each case runs in each engine that its where names, in a browser of its kind (browser
below), from a freshly loaded page; the runner starts one browser for each kind and runs
its cases in turn, in the order they are registered."""
import named_cases
from page import engines

WAIT_SECONDS = 10  # every wait of a case, unless it says otherwise

cases = named_cases.Registry()


def case(name, where=engines.ENGINES, browser="en-US"):
    """Registers a case: its name, the engines it runs in, the browser it needs (a
    language list, "phone" for Chromium's mobile emulation, "nojs", "dark" for one whose
    pages prefer a dark scheme, or "layout" for a browser that has made no download,
    since WebKitGTK's MiniBrowser stops drawing the page's changes once it has saved
    one)."""
    return cases.case(name, where=where, browser=browser)


def wait(condition, what, seconds=WAIT_SECONDS):
    """condition's first true value; past seconds a Limit, the case's named check."""
    return named_cases.wait(condition, what, seconds)


class Context(named_cases.Outcome):
    """What a case works with: its checks, the engine and its page, the native program
    to compare with, the engine's download folder and a folder of the run's own."""

    def __init__(self, results, item, engine, page, program, downloads, work):
        super().__init__(results, item.name, where=engine.name)
        self.engine, self.name, self.page, self.program = engine, engine.name, page, program
        self.downloads, self.work = downloads, work

    def js(self, body):
        return self.engine.js(body)
