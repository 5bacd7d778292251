"""What a listener must hear of the page in each language: the page's own words, as
tests/page/expected.py gives them, and those of its screen reader's words that
the cases wait for or count."""
import re

from page.expected import NAME_PROMPT, STATUS, STEP_PROMPT, WORDS  # noqa: F401

LISTENER = {
    "en": {"line": "Your answer (Enter sends it)", "download": "Download", "log": "tabulka's console",
           "more": re.compile(r"\d+ more lines? (is|are) in the console: read (it|them) with your screen reader's "
                              r"reading keys\.")},
    "cs": {"line": "Vaše odpověď (odešle ji Enter)", "download": "Stáhnout", "log": "Konzole programu tabulka",
           "more": re.compile(r"Dalš(í|ích) \d+ řád(ek|ky|ků) (je|jsou) v konzoli: přečtěte si (ho|je) klávesami "
                              r"pro čtení ve svém odečítači obrazovky\.")},
}
# Orca's own words, in the English that it speaks here.
ENTRY, BUTTON, FOCUS_MODE, BROWSE_MODE = " entry.", " push button.", "Focus mode", "Browse mode"
# What a listener takes in a minute of speech, by espeak-ng's voice, which Orca uses.
MINUTE = 60.0
