"""The accessibility tree of the page as the browser gives it on the AT-SPI bus, run in
a session's own environment (tests/screenreader/session.py): one JSON object for
each accessible of the page's document, in the tree's order, with its depth, role, name,
description, states, its text where it has a text interface, and for the one that has the
focus, "focused". Usage: tree.py TITLE, the start of the document's title."""
import json
import sys

import pyatspi


def document(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is None:
            continue
        found = pyatspi.findDescendant(application, lambda a: a is not None and a.getRoleName() == "document web"
                                       and (a.name or "").startswith(title))
        if found is not None:
            return found
    return None


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def walk(accessible, depth, found):
    states = accessible.getState()
    found.append({"depth": depth, "role": accessible.getRoleName(), "name": accessible.name,
                  "description": accessible.description, "text": text_of(accessible),
                  "states": [pyatspi.stateToString(s) for s in states.getStates()]})
    for child in accessible:
        if child is not None:
            walk(child, depth + 1, found)
    return found


def main():
    root = document(sys.argv[1])
    print(json.dumps(walk(root, 0, []) if root is not None else None, ensure_ascii=False))


main()
