"""The page's runner: for each engine named, one browser of each kind that its cases need,
their cases in turn, each from a freshly loaded page; a browser that stops answering is
ended and a fresh one started for the next case, and no case starts after the checker's
PAGE_SECONDS. The summary names the failed cases by engine."""
import os
import shutil
import sys
import tempfile
import time

import named_cases
from page import engines
# The cases in the order they run, each file's in its own order; each kind of browser
# starts when its first case comes (the phone's, here, before the one without JavaScript).
from page import (cases_dialogue, cases_keys, cases_picture, cases_languages,  # noqa: F401
                  cases_before_prompt, cases_page, cases_phones, cases_failures, cases_printed_and_dark)
from page.console import open_page
from page.context import Context, cases
from page.expected import PAGE_SECONDS


def start_engine(name, browser, downloads):
    if browser == "nojs":
        return engines.chromium("en-US", downloads, 1280, {"profile.managed_default_content_settings.javascript": 2})
    if browser == "dark":
        return engines.start(name, "en-US", downloads, dark=True)
    return engines.start(name, "en-US" if browser in ("phone", "layout") else browser, downloads)


def opened_and_played(item, t):
    """A case from a freshly loaded page; a phone's case loads its page itself, once the
    phone is set up."""
    t.engine.touch = False
    if item.browser == "nojs":
        t.engine.open("file://" + t.page)
    elif item.browser != "phone":
        open_page(t)
    item.function(t)


def run_engine(name, chosen, results, page, program, work, deadline):
    """The chosen cases that run in one engine; the browsers that could not start."""
    not_run = []
    began = time.monotonic()
    mine = [c for c in chosen if name in c.where]
    for browser in dict.fromkeys(c.browser for c in mine):
        downloads = tempfile.mkdtemp()
        engine = None
        for item in [c for c in mine if c.browser == browser]:
            if time.monotonic() > deadline:
                named_cases.Outcome(results, item.name, name).not_run("the checker's %d s were up" % PAGE_SECONDS)
                continue
            if engine is None:
                try:
                    engine = start_engine(name, browser, downloads)
                except engines.Unavailable as reason:
                    not_run.append("%s (%s)" % (name, reason))
                    break
                print("== %s: %s, %s" % (name, engine.version, browser))
            t = Context(results, item, engine, page, program, downloads, work)
            try:
                t.run_case(opened_and_played, item, t, passing=(engines.Hung,))
            except engines.Hung:
                engine.kill()
                engine = None
        if engine is not None:
            engine.quit()
        shutil.rmtree(downloads, ignore_errors=True)
    print("== %s: %.0f s" % (name, time.monotonic() - began))
    return not_run


def main(usage):
    words, listing, results_file, arguments = named_cases.arguments(usage)
    if listing:
        return cases.list()
    if not arguments:
        sys.exit(usage)
    page = os.path.realpath(arguments[0])
    program = os.path.realpath(arguments[1] if len(arguments) > 1 else "build/release/tabulka")
    wanted = arguments[2:] or list(engines.ENGINES)
    if not os.access(program, os.X_OK):
        sys.exit("page: no native program at %s to compare with" % program)
    chosen = [c for c in cases.cases if words is None or words in c.name]
    results = named_cases.Results(results_file)
    deadline = time.monotonic() + PAGE_SECONDS
    work = tempfile.mkdtemp()
    not_run = []
    for name in wanted:
        not_run += run_engine(name, chosen, results, page, program, work, deadline)
    shutil.rmtree(work, ignore_errors=True)
    not_run = sorted(set(not_run))
    for engine in not_run:
        print(("FAIL " if os.environ.get("CI") else "not run: ") + engine)
    if os.environ.get("CI") and not_run:
        results.fail("engines not run: " + ", ".join(not_run))
    return results.finish("page", "" if not not_run else "; not run: " + ", ".join(not_run))
