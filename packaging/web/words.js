/* exported words */
// The page's words, an entry a language, the first the page's own where the browser prefers
// none of them: the browser's language tags that choose it (a tag's first part, "sk" of
// "sk-SK"), its button's name in the language switch, in its own words, and each word of the
// page, of a run's end and of the picture in it. A third language is an entry here and a
// manual of its own in the page's frame.
var words = {
  en: {
    tags: ["en"],
    name: "English",
    about:
      "Type the answers to the program's questions below, as in a console. The files that it makes are offered for download when it ends; nothing leaves this page.",
    languages: "Language",
    log: "tabulka's console",
    line: "Your answer (Enter sends it)",
    send: "Enter",
    end: "End input",
    again: "New run",
    status: "Exit status",
    files: "Files made by the run:",
    none: "The run made no file.",
    0: "the table file and kopie.txt are made.",
    1: "the input ended before an answer.",
    255: "a file could not be opened or closed (the program's −1, which a shell shows as 255).",
    other: "an unexpected end.",
    manualEn: "Manual (English)",
    manualCs: "Manual (Czech)",
    bytes: "bytes",
    saved: "saved as",
    download: "Download",
    more: function (lines) {
      return lines === 1
        ? "1 more line is in the console: read it with your screen reader's reading keys."
        : lines + " more lines are in the console: read them with your screen reader's reading keys.";
    },
    angle: "angle (degrees)",
    sine: "sine",
    logarithm: "natural logarithm",
    webassembly: "This page runs tabulka as WebAssembly, which this browser does not run or has turned off.",
    unstarted: "tabulka could not start in this browser: ",
    stopped: "The run stopped in this browser before tabulka ended: ",
    title: function (step, records) {
      return records > 1
        ? "The sine and the natural logarithm of the angle, step " + step + "°"
        : "The sine and the natural logarithm of the angle: the record for 0° alone";
    },
    description: function (file, records, step) {
      if (records === 1) {
        return (
          "One point, from the one record of " +
          file +
          ": the sine of 0 degrees, 0, on the left axis from −1 to 1; the natural logarithm, on the right axis from 0 to ln 360 (5.89), has no point, since the record for 0 has none."
        );
      }
      return (
        "Two curves against the angle from 0 to 360 degrees, from the " +
        records +
        " records of " +
        file +
        ": the sine, on the left axis from −1 to 1, and the natural logarithm, on the right axis from 0 to ln 360 (5.89), which starts at " +
        step +
        " degrees, since the record for 0 has none."
      );
    },
  },
  cs: {
    tags: ["cs", "sk"],
    name: "Čeština",
    about:
      "Odpovědi na otázky programu pište níže, jako v konzoli. Soubory, které vytvoří, nabídne stránka po skončení ke stažení; nic z ní neodchází.",
    languages: "Jazyk",
    log: "Konzole programu tabulka",
    line: "Vaše odpověď (odešle ji Enter)",
    send: "Odeslat",
    end: "Konec vstupu",
    again: "Nový běh",
    status: "Návratový kód",
    files: "Soubory, které běh vytvořil:",
    none: "Běh nevytvořil žádný soubor.",
    0: "soubor s tabulkou i kopie.txt jsou vytvořeny.",
    1: "vstup skončil dřív, než přišla odpověď.",
    255: "soubor nešel otevřít nebo zavřít (programové −1, které shell ukáže jako 255).",
    other: "nečekaný konec.",
    manualEn: "Příručka (anglicky)",
    manualCs: "Příručka (česky)",
    bytes: "bajtů",
    saved: "uloží se jako",
    download: "Stáhnout",
    more: function (lines) {
      var told =
        lines === 1
          ? "Další 1 řádek je"
          : lines < 5
            ? "Další " + lines + " řádky jsou"
            : "Dalších " + lines + " řádků je";
      return (
        told +
        " v konzoli: přečtěte si " +
        (lines === 1 ? "ho" : "je") +
        " klávesami pro čtení ve svém odečítači obrazovky."
      );
    },
    angle: "úhel (stupně)",
    sine: "sinus",
    logarithm: "přirozený logaritmus",
    webassembly:
      "Tato stránka spouští tabulka jako WebAssembly, které tento prohlížeč nespouští nebo má vypnuté.",
    unstarted: "tabulka se v tomto prohlížeči nemohla spustit: ",
    stopped: "Běh se v tomto prohlížeči zastavil dřív, než tabulka skončila: ",
    title: function (step, records) {
      return records > 1
        ? "Sinus a přirozený logaritmus úhlu, krok " + step + "°"
        : "Sinus a přirozený logaritmus úhlu: jen záznam pro 0°";
    },
    description: function (file, records, step) {
      if (records === 1) {
        return (
          "Jeden bod z jediného záznamu souboru " +
          file +
          ": sinus 0 stupňů, tedy 0, na levé ose od −1 do 1; přirozený logaritmus na pravé ose od 0 do ln 360 (5,89) bod nemá, protože záznam pro 0 žádný nemá."
        );
      }
      return (
        "Dvě křivky v závislosti na úhlu od 0 do 360 stupňů, z " +
        records +
        " záznamů souboru " +
        file +
        ": sinus na levé ose od −1 do 1 a přirozený logaritmus na pravé ose od 0 do ln 360 (5,89), který začíná u " +
        step +
        " stupňů, protože záznam pro 0 žádný nemá."
      );
    },
  },
};
