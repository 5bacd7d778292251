"""The core of the checkers that play tabulka's installer and web page as people meet
them (tests/installer/check, tests/page/check): named cases, their checks, their limits and their
results, the same in both.

A checker registers its cases with a Registry, in the order they run:

    cases = Registry()

    @cases.case("a silent install: every file", chain="one user")
    def silent(t):
        t.check("status 0", status == 0, status)

Each run of a case has an Outcome, the t that the case is given, whose check() names
what was checked and what was found. A case ends in one of three ways, and a results
record says which decided it: its checks ("check"), a wait past its limit ("limit":
wait() below, or a Limit raised by the checker's own drivers), or a stop ("stop": any
other error, named with its line in the case's file, or a case that could not run).

The results file, where --results names one, holds one JSON object a line: for each
check {"case", "where", "check", "ok", "found", "by"} ("where" is the engine, or null),
and as its last line {"finished": true, "failed": [...]} once the checker has finished.
tests/page/plant and tests/installer/plant read it."""
import json
import os
import select
import subprocess
import sys
import threading
import time
import traceback


class Limit(Exception):
    """A wait past its limit: what did not come within seconds, and what was found."""

    def __init__(self, what, seconds, found="it did not come"):
        super().__init__("%s, within %g s: %s" % (what, seconds, found))
        self.what, self.seconds, self.found = what, seconds, found


def wait(condition, what, seconds, every=0.05, found=None):
    """condition's first true value, asked every `every` seconds; past seconds a Limit,
    which names what was waited for and, where found is given, what found() says."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Limit(what, seconds, found() if found else "it did not come")
        time.sleep(every)


class Case:
    """A registered case: its name, its function and the checker's own options."""

    def __init__(self, name, function, options):
        self.name, self.function, self.options = name, function, options

    def __getattr__(self, option):
        try:
            return self.__dict__["options"][option]
        except KeyError:
            raise AttributeError(option) from None


class Registry:
    """The cases of a checker, in the order they were registered."""

    def __init__(self):
        self.cases = []

    def case(self, name, **options):
        """A decorator that registers a function as the case name, with the checker's
        options for it."""
        if any(c.name == name for c in self.cases):
            raise ValueError("two cases named %r" % name)

        def register(function):
            self.cases.append(Case(name, function, options))
            return function
        return register

    def list(self):
        """--list: the cases' names, one a line."""
        for item in self.cases:
            print(item.name)
        return 0

    def named(self, name):
        return next(c for c in self.cases if c.name == name)

    def named_by(self, function):
        return next(c for c in self.cases if c.function is function)


class Results:
    """What a checker prints and what it writes to its results file, from any thread."""

    def __init__(self, path=None):
        self.lock = threading.Lock()
        self.file = open(path, "w", encoding="utf-8") if path else None
        self.failed = []

    def record(self, case, where, check, ok, found, by):
        if self.file:
            with self.lock:
                self.file.write(json.dumps({"case": case, "where": where, "check": check, "ok": ok,
                                            "found": found, "by": by}, ensure_ascii=False) + "\n")

    def fail(self, label):
        with self.lock:
            self.failed.append(label)

    def finish(self, checker, ending=""):
        """The summary, naming the failed cases; the checker's exit status."""
        if self.file:
            self.file.write(json.dumps({"finished": True, "failed": self.failed}, ensure_ascii=False) + "\n")
            self.file.close()
        if self.failed:
            print("%s: %d cases failed:" % (checker, len(self.failed)))
            for label in self.failed:
                print("  " + label)
            return 1
        print("%s: every case passed%s" % (checker, ending))
        return 0


class Outcome:
    """One run of one case: its checks, its notes, whether it failed. where is the
    engine that it runs in, where a checker runs a case in several; lines go to emit,
    print unless the checker keeps them for later."""

    def __init__(self, results, case, where=None, emit=print):
        self.results, self.case, self.where, self.emit = results, case, where, emit
        self.failed = False
        self.label = "%s, %s" % (where, case) if where else case

    def check(self, what, ok, found="", by="check"):
        ok = bool(ok)
        found = "" if found is None else str(found)
        self.emit(("ok   " if ok else "FAIL ") + self.label + ": " + what + ("" if ok or not found else ": " + found))
        self.results.record(self.case, self.where, what, ok, found, by)
        if not ok and not self.failed:
            self.failed = True
            self.results.fail(self.label)
        return ok

    def say(self, text):
        self.emit("     " + text)

    def not_run(self, why):
        """A case that could not run: a stop, with why."""
        self.check("not run: " + why, False, by="stop")

    def run_case(self, function, *arguments, passing=()):
        """Runs the case's function; a Limit becomes its named check, any other error a
        stop with its line. Errors of the kinds in passing are recorded (by their what,
        where they have one) and raised again, for the checker to mend what they broke."""
        began = time.monotonic()
        try:
            function(*arguments)
        except Limit as limit:
            self.check("%s, within %g s" % (limit.what, limit.seconds), False, limit.found, by="limit")
        except passing as error:
            self.check("stopped: " + getattr(error, "what", type(error).__name__), False, str(error), by="stop")
            raise
        except Exception as error:
            self.check("stopped by %s" % type(error).__name__, False, stopped_at(error), by="stop")
        finally:
            self.emit("     %.1f s: %s" % (time.monotonic() - began, self.case))
        return not self.failed


def stopped_at(error):
    """An error's first line and the line of the checker's own files where it arose."""
    ours = os.path.dirname(os.path.abspath(__file__))
    frames = [f for f in traceback.extract_tb(error.__traceback__) if os.path.abspath(f.filename).startswith(ours)]
    where = (frames or traceback.extract_tb(error.__traceback__))[-1]
    text = str(error).strip().split("\n")[0]
    return "%s (%s line %d)" % (text, os.path.relpath(where.filename, ours), where.lineno)


def arguments(usage, argv=None):
    """The options that every checker takes, before its own: --case WORDS, --list,
    --results FILE. Returns (words, listing, results, the rest)."""
    argv = list(sys.argv[1:] if argv is None else argv)
    words, listing, results = None, False, None
    while argv[:1] and argv[0] in ("--case", "--list", "--results"):
        option = argv.pop(0)
        if option == "--list":
            listing = True
            continue
        if not argv:
            sys.exit(usage)
        value = argv.pop(0)
        if option == "--case":
            words = value
        else:
            results = value
    return words, listing, results, argv


def display():
    """An X server of a checker's own, on a display that it picks itself: its process and
    the display's name; a RuntimeError where it does not start within 30 s."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16) if select.select([read], [], [], 30)[0] else b""
        if not chunk:
            os.close(read)
            server.kill()
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()
