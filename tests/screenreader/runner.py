"""The screen reader's runner: a session for each engine and language, all at once, each
playing the cases in turn; the copy of the page that cannot start; the lines of each
session printed together at its end; the summary names the failed cases by session."""
import concurrent.futures
import os
import shutil
import sys
import tempfile
import time

import named_cases
from screenreader import cases as _  # noqa: F401
from screenreader.context import Context, cases
from screenreader.session import Session

ENGINES = ("chromium", "firefox")
LANGUAGES = ("en", "cs")


def pages(page, work):
    """The page, and a copy of it in a browser without WebAssembly."""
    text = open(page, encoding="utf-8").read()
    copy = os.path.join(work, "no-webassembly.html")
    with open(copy, "w", encoding="utf-8") as out:
        out.write(text.replace("</head>", "<script>delete window.WebAssembly;</script>\n</head>", 1))
    return {"page": page, "no-webassembly": copy}


def play(engine, language, chosen, results, made, program, work):
    """One session's cases in turn; its lines. After a case that ran past a limit, or
    stopped, the page is where no later case expects it: those are not run."""
    lines = ["== %s, %s" % (engine, language)]
    began = time.monotonic()
    session, broken = None, None
    try:
        session = Session(os.path.join(work, "%s-%s" % (engine, language)), engine, language)
    except Exception as error:  # the session's own start: every case says why it did not run
        broken = "the session did not start: %s" % named_cases.stopped_at(error)
    for item in chosen:
        t = Context(results, item, session, made, program, lines.append) if session else \
            named_cases.Outcome(results, item.name, "%s, %s" % (engine, language), emit=lines.append)
        if broken:
            t.not_run(broken)
            continue
        if not t.run_case(item.function, t):
            broken = "the case before it failed, %s" % item.name
    if session:
        session.close()
    lines.append("     %.0f s: %s, %s" % (time.monotonic() - began, engine, language))
    return lines


def main(usage):
    words, listing, results_file, arguments = named_cases.arguments(usage)
    if listing:
        return cases.list()
    if not arguments:
        sys.exit(usage)
    page = os.path.realpath(arguments[0])
    program = os.path.realpath(arguments[1] if len(arguments) > 1 else "build/release/tabulka")
    engines = arguments[2:] or list(ENGINES)
    # The cases play one visit: the words choose cases, and every case before them runs too.
    last = max((i for i, c in enumerate(cases.cases) if words is None or words in c.name), default=-1)
    chosen = cases.cases[:last + 1]
    results = named_cases.Results(results_file)
    # SCREENREADER_KEEP names a folder that keeps each session's logs, Orca's among them.
    kept = os.environ.get("SCREENREADER_KEEP")
    work = os.path.realpath(kept) if kept else tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    made = pages(page, work)
    with concurrent.futures.ThreadPoolExecutor(len(engines) * len(LANGUAGES)) as pool:
        played = [pool.submit(play, engine, language, chosen, results, made, program, work)
                  for engine in engines for language in LANGUAGES]
        for future in played:
            print("\n".join(future.result()), flush=True)
    if not kept:
        shutil.rmtree(work, ignore_errors=True)
    return results.finish("screenreader")
