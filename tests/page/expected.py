"""What the page must show: the program's prompts, the statuses and a few of the page's
own words in each language, and the phone that Chromium plays."""
import os

STEP_PROMPT, NAME_PROMPT = "Zadej krok od 2 do 100:\n", "Zadej jmeno souboru bez pripony: "
PROMPTS = (STEP_PROMPT, NAME_PROMPT)
# The most changes of the panel from the last answer to the status: the answer's echo,
# the program's output, and a spare.
MOST_CHANGES = 3
# The checker's time for all of its cases.
PAGE_SECONDS = int(os.environ.get("PAGE_SECONDS", "600"))
STATUS = {
    "en": {0: "Exit status 0: the table file and kopie.txt are made.",
           1: "Exit status 1: the input ended before an answer.",
           255: "Exit status 255: a file could not be opened or closed"
                " (the program's −1, which a shell shows as 255)."},
    "cs": {0: "Návratový kód 0: soubor s tabulkou i kopie.txt jsou vytvořeny.",
           1: "Návratový kód 1: vstup skončil dřív, než přišla odpověď.",
           255: "Návratový kód 255: soubor nešel otevřít nebo zavřít (programové −1, které shell ukáže jako 255)."},
}
WORDS = {  # a few of the page's own words in each language
    "en": {"again": "New run", "end": "End input", "send": "Enter", "files": "Files made by the run:",
           "none": "The run made no file.", "bytes": "bytes", "saved": "saved as", "title": "The sine",
           "axis": "angle (degrees)", "switch": "Language",
           "webassembly": "This page runs tabulka as WebAssembly, which this browser does not run or has turned off.",
           "stopped": "The run stopped in this browser before tabulka ended: ",
           "unstarted": "tabulka could not start in this browser: "},
    "cs": {"again": "Nový běh", "end": "Konec vstupu", "send": "Odeslat", "files": "Soubory, které běh vytvořil:",
           "none": "Běh nevytvořil žádný soubor.", "bytes": "bajtů", "saved": "uloží se jako", "title": "Sinus",
           "axis": "úhel (stupně)", "switch": "Jazyk",
           "webassembly": "Tato stránka spouští tabulka jako WebAssembly,"
                          " které tento prohlížeč nespouští nebo má vypnuté.",
           "stopped": "Běh se v tomto prohlížeči zastavil dřív, než tabulka skončila: ",
           "unstarted": "tabulka se v tomto prohlížeči nemohla spustit: "},
}
MOBILE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/120.0.0.0 Mobile Safari/537.36")
