"""The installer's cases: how they are registered, in chains, and what each is given.

A case starts from a fresh copy of the booted prefix, or, with start, from the result of
the case that it names, in that case's prefix, right after it. The cases that share a
prefix are its chain, and run in turn, each after the case that it starts from; the
chains run at once. A case without a start begins a chain of its own, named by chain
(by default the case's own name); a case with a start is in its start's chain. A case of
files alone, with prefix=False, is given no prefix. A chain's prefix has a screen of 96
DPI, or of the dpi that its first case gives, as Windows scaled to 150 % or 200 % has it."""
import contextlib
import os

import named_cases
from installer.expected import LOCALES
from installer.windows import Driver

cases = named_cases.Registry()


def case(name, start=None, chain=None, prefix=True, dpi=96):
    """Registers a case; start is a case's name, or its function where that is at hand;
    dpi the scale of the screen of a chain's prefix, as its first case gives it."""
    if callable(start):
        start = cases.named_by(start).name
    if start and (chain or dpi != 96):
        raise ValueError("%r: a case that starts from another is in that case's chain and prefix" % name)
    return cases.case(name, start=start, chain=None if start else chain or name, prefix=prefix, dpi=dpi)


def chains():
    """The chains by name, each a list of its cases in the order they run: its first
    case, then the case that starts from it, and so on."""
    by_name = {c.name: c for c in cases.cases}
    after = {}
    for item in cases.cases:
        if item.start is not None:
            if item.start not in by_name:
                raise ValueError("%r starts from %r, which is no case" % (item.name, item.start))
            if item.start in after:
                raise ValueError("%r and %r both start from %r: a chain is one line" % (
                    after[item.start].name, item.name, item.start))
            after[item.start] = item
    found = {}
    for first in (c for c in cases.cases if c.start is None):
        line = [first]
        while line[-1].name in after:
            line.append(after[line[-1].name])
        found[first.chain] = line
    return found


def starts_of(name):
    """A case's name and the names of every case that it starts from, nearest first."""
    found = [name]
    while cases.named(found[-1]).start:
        found.append(cases.named(found[-1]).start)
    return found


class Run:
    """What every case of one run of the checker shares, made once by the runner:

    work      a folder of the run's own, removed at its end
    template  the prefix booted once, which each chain's prefix copies
    setups    the setup programs by name: "shipped", the setup checked; "uac", the UAC
              stand-in, which also answers the first page (/Answer=); "answering", a
              build of Wine's full token that answers it too and waits before its
              copy where TABULKA_PAUSE names a file; "old", an older install's, whose
              every file differs
    unpacked  the shipped setup unpacked by 7z; stand_in the UAC stand-in's
    version   the program's version, as CMakeLists.txt gives it
    env       the environment of every Windows program: the user, the home folder
    display   the X display of the run's own
    suite_debug  the WINEDEBUG that the suite's wine preset sets"""

    def __init__(self, **fields):
        self.__dict__.update(fields)


class Context(named_cases.Outcome):
    """What a case works with: its checks, the run, its prefix and the setups."""

    def __init__(self, results, item, run, prefix, emit):
        super().__init__(results, item.name, emit=emit)
        self.run, self.prefix = run, prefix

    def path(self, windows):
        return self.prefix.unix(windows)

    def wine(self, arguments, folder=None, env=None, what=None, wait=True):
        return self.prefix.wine(arguments, folder, env, what, wait)

    def setup(self, *switches, setup="shipped", language="en", env=None, wait=True):
        """A run of one of the setups, silent or not, and its status; with wait False,
        the process."""
        program = self.run.setups[setup]
        environment = dict(env or {}, LC_ALL=LOCALES[language])
        return self.wine([program] + list(switches), env=environment, what=os.path.basename(program), wait=wait)

    def status(self, what, found, wanted):
        """The check that a program ended with the status wanted, saying the one found."""
        return self.check(what, found == wanted, found)

    def value(self, key, name=None):
        return self.prefix.values(key).get(name)

    def absent(self, key):
        return self.prefix.wine_quiet(["reg", "query", key]) != 0

    @contextlib.contextmanager
    def driver(self):
        """The driver of the windows on the prefix's display, closed at the end."""
        driver = Driver(self.prefix)
        try:
            yield driver
        finally:
            driver.close()
