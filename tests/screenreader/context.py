"""The screen reader's cases: how they are registered and what each is given.

Every case runs in every session, one for each engine and language (Chromium and Firefox,
English and Czech), in the order they are registered: each goes on from where the last
left the page, as one person's visit does, so that a case whose wait ran past its limit
leaves the session's later cases not run."""
import named_cases

cases = named_cases.Registry()


def case(name):
    return cases.case(name)


class Context(named_cases.Outcome):
    """What a case works with: its checks, the session (session.py) and its language,
    the page, a copy of it without WebAssembly, and the native program to compare with."""

    def __init__(self, results, item, session, pages, program, emit):
        super().__init__(results, item.name, where="%s, %s" % (session.engine, session.language), emit=emit)
        self.session, self.language = session, session.language
        self.pages, self.program = pages, program

    def heard(self, mark, condition, what):
        """The utterances since mark once condition holds of their text, then once Orca
        has gone quiet: the whole of what it says of what happened."""
        self.session.heard_since(mark, condition, what)
        return self.session.settled(mark)
