"""One planted fault's rows of the table that tests/page/plant or tests/installer/plant prints,
read from the results file that the checker wrote (tests/named_cases.py says its form):
each case that failed, with how it failed, or why none did.

Usage: tests/planted.py page|installer FAULT RESULTS LOG
    LOG: the checker's output, whose last line is shown where it did not finish"""
import json
import sys


def records(path):
    try:
        with open(path, encoding="utf-8") as text:
            return [json.loads(line) for line in text if line.strip()]
    except (OSError, ValueError):
        return []


def last_line(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as text:
            return text.read().strip().splitlines()[-1:]
    except OSError:
        return []


def page_rows(fault, checks):
    """A row for each case that failed: its engines, each by a check (a wait past its
    limit is one) or by a stop (an error, a browser that did not answer, a case not run)."""
    cases = {}
    for record in (r for r in checks if not r["ok"]):
        engines = cases.setdefault(record["case"], {})
        engines[record["where"]] = engines.get(record["where"], False) or record["by"] == "stop"
    for case, engines in cases.items():
        how = ["%s (by a %s)" % (engine, "stop" if stop else "check") for engine, stop in engines.items()]
        yield "| %s | %s | %s |" % (fault, case, ", ".join(how))


def installer_rows(fault, checks):
    """A row for each case that failed, in the order of their names: by a limit where
    one was reached, else by its first failure's check or stop; and that failure."""
    first, by = {}, {}
    for record in (r for r in checks if not r["ok"]):
        first.setdefault(record["case"], record)
        by[record["case"]] = "limit" if record["by"] == "limit" else by.get(record["case"], record["by"])
    for case in sorted(first):
        record = first[case]
        failure = record["check"] + (": " + record["found"] if record["found"] else "")
        yield "| %s | %s | a %s: %s |" % (fault, case, by[case], failure[:160])


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("page", "installer"):
        sys.exit(__doc__)
    checker, fault, results, log = sys.argv[1:]
    found = records(results)
    finished = [r for r in found if r.get("finished")]
    checks = [r for r in found if "check" in r]
    rows = list((page_rows if checker == "page" else installer_rows)(fault, checks))
    if not finished:
        rows = ["| %s | none: the checker did not finish (%s) | |" % (fault, last_line(log))]
    for row in rows or ["| %s | none: it passed | |" % fault]:
        print(row)


main()
