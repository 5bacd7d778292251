//# allFunctionsCalledOnLoad
// tabulka's web page: runs the program once per run, shows its console, hands it what is
// typed, and offers the files that it made. The page's words are English or Czech, and
// switch at once, mid-run too, without touching the run. The line above asks Chromium to
// compile all of it as the page loads, not each function at its first call in a run.
(function () {
  "use strict";
  var words = {
    en: {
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
      webassembly:
        "This page runs tabulka as WebAssembly, which this browser does not run or has turned off.",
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
  // The program's name prompt, after which the box takes text rather than a number.
  var NAME_PROMPT = "Zadej jmeno souboru bez pripony: ";
  var $ = function (id) {
    return document.getElementById(id);
  };
  var panel = $("panel"),
    line = $("line");
  // The program's own folder, empty, as a console's would be for a new table.
  var home = "/tabulka";
  var run = null;
  var say = null;

  // The first of the browser's preferred languages that the page has, Slovak read as
  // Czech; English where it has none of them.
  function preferredLanguage() {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < tags.length; i++) {
      var main = String(tags[i] || "")
        .toLowerCase()
        .split("-")[0];
      if (main === "cs" || main === "sk") return "cs";
      if (main === "en") return "en";
    }
    return "en";
  }

  // Every word of the page's own in the language given, the run's too; the run and its
  // console stay as they are.
  function speak(language) {
    say = words[language];
    document.documentElement.lang = language;
    $("about").textContent = say.about;
    $("languages").setAttribute("aria-label", say.languages);
    document.querySelectorAll("#languages button").forEach(function (button) {
      button.setAttribute("aria-pressed", String(button.dataset.language === language));
    });
    panel.setAttribute("aria-label", say.log);
    $("line-label").textContent = say.line;
    $("send").textContent = say.send;
    var keys = document.createElement("span");
    keys.className = "keys";
    keys.textContent = " (Ctrl+D)";
    $("end").replaceChildren(say.end, keys);
    $("again").textContent = say.again;
    $("manual-en").textContent = say.manualEn;
    $("manual-cs").textContent = say.manualCs;
    if (run) tell(run);
    fit();
  }

  // The run's end in the page's words: the status, the files' heading and notes, the
  // picture, or what stopped it.
  function tell(state) {
    if (state.failure) {
      var failure = state.failure;
      $("failed").textContent =
        failure.kind === "webassembly" ? say.webassembly : say[failure.kind] + failure.error;
    }
    if (state.status !== null) {
      var shown = state.status;
      $("status").textContent = say.status + " " + shown + ": " + (say[shown] || say.other);
      $("files-heading").textContent = state.files.length ? say.files : say.none;
    }
    state.files.forEach(function (file) {
      var about =
        file.size + " " + say.bytes + (file.name !== file.base ? ", " + say.saved + " " + file.base : "");
      file.note.textContent = " (" + about + ")";
      file.link.setAttribute("aria-label", say.download + " " + file.name + ", " + about);
    });
    if (state.table) draw(state.table);
  }

  // The console: each piece of text added once, so that a screen reader takes it in
  // whole, however long the console already is. A long piece goes in blocks of BLOCK
  // whole lines, which the browser lays out only as they come into view, all but the
  // last, which holds the console's end that it scrolls to, and whose height gives the
  // height of a line that the others are taken to have until then; the text, its lines
  // and its selection are those of one node.
  var BLOCK = 32;
  panel.style.setProperty("--lines", BLOCK);
  function show(text) {
    if (text.length === 0) return;
    var last = panel.lastChild;
    // Blocks begin where a line does: the rest of the console's last line goes first.
    var from = !last || last.textContent.endsWith("\n") ? 0 : text.indexOf("\n") + 1 || text.length;
    var pieces = from > 0 ? [document.createTextNode(text.slice(0, from))] : [];
    var block = null;
    for (var end = linesEnd(text, from); end > 0; end = linesEnd(text, from)) {
      block = document.createElement("span");
      block.className = "unseen";
      block.textContent = text.slice(from, end);
      pieces.push(block);
      from = end;
    }
    if (block) block.className = "";
    if (from < text.length) pieces.push(document.createTextNode(text.slice(from)));
    panel.append.apply(panel, pieces);
    if (block && !panel.style.getPropertyValue("--line")) {
      panel.style.setProperty("--line", block.getBoundingClientRect().height / BLOCK + "px");
    }
  }

  // The console's end in view.
  function follow() {
    panel.scrollTop = panel.scrollHeight;
  }

  // What a listener hears as it comes: a live region of its own, out of sight, since a
  // browser may say a live region's whole text again at each addition, and the console
  // grows. At each read it is given what the program wrote since the person's last
  // answer (heard), without the answer, whose keys their screen reader has echoed, as a
  // block of its own, so that the piece alone is said; the region is emptied at each
  // answer. At the end, what the program wrote last is New run's description instead,
  // said right after it as the focus comes to it, and only then: a browser may say a
  // live region's addition before a focus that came first.
  var heard = $("heard");
  function announce(state) {
    var piece = document.createElement("div");
    piece.append.apply(piece, unheard(state));
    if (piece.textContent) heard.append(piece);
  }

  // What the program wrote since the last answer, as a listener takes it: its first HEARD
  // lines that hold anything, and how many more the console holds.
  var HEARD = 8;
  function unheard(state) {
    var lines = state.unheard.split("\n").filter(function (text) {
      return text.trim() !== "";
    });
    state.unheard = "";
    var said = [lines.slice(0, HEARD).join("\n")];
    if (lines.length > HEARD) {
      var rest = document.createElement("span");
      rest.lang = document.documentElement.lang;
      rest.textContent = say.more(lines.length - HEARD);
      said.push("\n", rest);
    }
    return said;
  }

  // Where the BLOCK-th line of text from at ends, past its line end; 0 where fewer end.
  function linesEnd(text, at) {
    for (var lines = 0; lines < BLOCK; lines++) {
      at = text.indexOf("\n", at) + 1;
      if (at === 0) return 0;
    }
    return at;
  }

  // The program's output, kept as bytes until it is shown, so that it is decoded once a
  // piece shown rather than once a line written.
  function keep(state, bytes) {
    if (state.used + bytes.length > state.written.length) {
      var larger = new Uint8Array(Math.max(2 * state.written.length, state.used + bytes.length));
      larger.set(state.written.subarray(0, state.used));
      state.written = larger;
    }
    state.written.set(bytes, state.used);
    state.used += bytes.length;
  }

  // What the program has written since it last read or started, decoded as one stream
  // of UTF-8, so that a character split between two pieces stays whole, to its end
  // where the program has ended; the console follows it.
  function flush(state, end) {
    var text = state.decoder.decode(state.written.subarray(0, state.used), { stream: !end });
    show(text);
    state.unheard += text;
    state.used = 0;
    follow();
  }

  // The room that the screen leaves, in the page's pixels: the visual viewport, which a
  // phone's keyboard shrinks, at the scale of no pinch zoom, so that zooming in keeps the
  // console's height.
  function fit() {
    var view = window.visualViewport;
    var room = view ? view.height * view.scale : window.innerHeight;
    var style = document.documentElement.style;
    style.setProperty("--room", Math.round(room) + "px");
    style.setProperty("--typing", $("typing").offsetHeight + "px");
  }

  // The top and bottom of what shows on the screen, within what a keyboard or a zoom
  // leaves, as an element's box measures them.
  function screen() {
    var view = window.visualViewport;
    var top = view ? view.offsetTop : 0;
    return { top: top, bottom: top + (view ? view.height : window.innerHeight) };
  }

  // Whether the element shows whole on the screen.
  function onScreen(element) {
    var box = element.getBoundingClientRect(),
      shown = screen();
    return box.top >= shown.top && box.bottom <= shown.bottom;
  }

  // The box and the console's last line above it in view, where the screen is short.
  function reveal() {
    var last = panel;
    if (panel.lastChild) {
      var range = document.createRange();
      range.selectNodeContents(panel.lastChild);
      last = range;
    }
    var lines = Array.prototype.filter.call(last.getClientRects(), function (box) {
      return box.width > 0;
    });
    if (!onScreen($("typing")) || (lines.length && lines[lines.length - 1].top < screen().top)) {
      $("typing").scrollIntoView({ block: "end" });
    }
  }

  // Every regular file under folder, by its full path; a device, a link and the
  // kernel's own folder are not the run's.
  function filesUnder(FS, folder, found) {
    FS.readdir(folder).forEach(function (name) {
      var path = (folder === "/" ? "" : folder) + "/" + name;
      if (name === "." || name === ".." || path === "/proc") return;
      var mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) filesUnder(FS, path, found);
      else if (FS.isFile(mode)) found.push(path);
    });
    return found;
  }

  // A path as the program's folder names it: "tab.csv", "data/tab.csv", "../x.csv".
  function fromHome(path) {
    var from = home.split("/").filter(Boolean),
      to = path.split("/").filter(Boolean);
    var same = 0;
    while (same < from.length && same < to.length - 1 && from[same] === to[same]) same++;
    return from
      .slice(same)
      .map(function () {
        return "..";
      })
      .concat(to.slice(same))
      .join("/");
  }

  // The line and its buttons take answers only while a run can read them. The line is
  // not made read-only as well: Firefox then reports its caret again, after the focus has
  // gone on, and a screen reader takes that for the focus.
  function allowTyping(allowed) {
    line.disabled = $("send").disabled = $("end").disabled = !allowed;
  }

  // A run as it begins.
  function fresh() {
    return {
      // What has been typed and not yet read, in order; null for the end of input,
      // which every read from then on gets.
      typed: [],
      waiting: null,
      over: false,
      started: false,
      written: new Uint8Array(4096),
      used: 0,
      // What it wrote since the last answer, for a listener.
      unheard: "",
      // Whether it has read yet: the last run's end shows until it has.
      read: false,
      // Whether the box holds an answer sent, to empty once the program takes it.
      answered: false,
      decoder: new TextDecoder("utf-8"),
      before: [],
      status: null,
      failure: null,
      files: [],
      table: null,
    };
  }

  function start() {
    var state = fresh();
    if (run) run.over = true;
    run = state;
    panel.textContent = "";
    heard.replaceChildren();
    line.value = "";
    line.setAttribute("inputmode", "numeric");
    allowTyping(true);
    // The box takes the focus while the last run's end still shows, which goes at the
    // first prompt: a screen reader whose focus is in what goes moves on from it unheard,
    // and then takes the box's focus for one that it has already.
    line.focus();
    var program;
    try {
      program = made(
        state,
        // Hands the program what has been typed, at most room bytes, or waits for it;
        // what it wrote before it read is shown first, and the box asks for what the
        // console's last prompt asks.
        function (room, give) {
          if (state.over) return;
          if (!state.read) forget();
          state.read = true;
          empty(state);
          flush(state);
          announce(state);
          line.setAttribute("inputmode", panel.textContent.endsWith(NAME_PROMPT) ? "text" : "numeric");
          reveal();
          if (!warmed) {
            warmed = true;
            requestAnimationFrame(function () {
              setTimeout(warmUp, 0, WARM_RUNS);
            });
          }
          state.waiting = function () {
            if (state.typed.length === 0) return false;
            var bytes = new Uint8Array(0);
            if (state.typed[0] !== null) {
              bytes = state.typed[0].subarray(0, room);
              state.typed[0] = state.typed[0].subarray(bytes.length);
              if (state.typed[0].length === 0) state.typed.shift();
            }
            state.waiting = null;
            give(bytes);
            return true;
          };
          state.waiting();
        },
      );
    } catch (error) {
      failed(state, "unstarted", error);
      return;
    }
    program
      .then(function (module) {
        if (state.over) return;
        module.FS.mkdir(home);
        module.FS.chdir(home);
        state.before = filesUnder(module.FS, "/", []);
        state.started = true;
        return ran(module).then(
          function (status) {
            finish(module, state, status);
          },
          function (error) {
            if (error && error.name === "ExitStatus") finish(module, state, error.status);
            else throw error;
          },
        );
      })
      .catch(function (error) {
        failed(state, state.started ? "stopped" : "unstarted", error);
      });
  }

  // A module of the program, to run once: what it writes to its console is kept in
  // state's bytes, and its reads go to read (readInput).
  function made(state, read) {
    var nothing = function () {};
    return createTabulka({
      noInitialRun: true,
      print: nothing,
      printErr: nothing,
      // The console's devices, whose output comes to state instead.
      stdout: nothing,
      stderr: nothing,
      writeOutput: function (piece) {
        keep(state, piece);
      },
      readInput: read,
    });
  }

  // The program's run in module, as a promise of its status. Answers typed before it
  // started are its input as they come: where they answer every read, the program ends
  // inside the call, and its exit then throws there, not through the promise, which
  // takes it as it takes one that comes later.
  function ran(module) {
    return new Promise(function (resolve) {
      resolve(module.ccall("main", "number", [], [], { async: true }));
    });
  }

  // Once the first prompt is painted, the program is run WARM_RUNS times more, unseen,
  // one after another, each in a module of its own with its own folder and its own
  // answers, its output kept in a run's state of its own, and the files that it made
  // read and its table drawn as the page would, but never shown: so that the browser has
  // compiled the program and the page's code for a run's end before the person's first
  // run needs them. It goes through the very functions that a run does, with the same
  // kinds of values, so that what the browser compiles fits the person's run. Code
  // compiled for the objects of one module or a few is thrown away at the first objects
  // of another, the person's; after five modules it is compiled for any module's. Each
  // answer comes in a turn of its own, so that a key typed meanwhile waits at most for
  // one part of a run; then the module and the picture are let go.
  var WARM_RUNS = 5;
  var warmed = false;
  function warmUp(left) {
    var answers = ["1\n", "warm\n"];
    var nothing = function () {};
    try {
      made(fresh(), function (room, give) {
        setTimeout(function () {
          give(new TextEncoder().encode(answers.shift() || "").subarray(0, room));
        }, 0);
      })
        .then(function (module) {
          var before = filesUnder(module.FS, "/", []);
          var end = function () {
            madeFiles(module, before).forEach(function (file) {
              if (file.records.length > 0) plot(file, 360);
            });
          };
          return ran(module).then(end, end);
        })
        .then(function () {
          if (left > 1) setTimeout(warmUp, 0, left - 1);
        })
        .catch(nothing);
    } catch {
      // The person's own run says what stops the program.
    }
  }

  // The last run's end, gone: its failure, status, files and picture.
  function forget() {
    $("result").hidden = true;
    $("failed").hidden = true;
    $("failed").textContent = "";
    $("status").textContent = "";
    $("files-heading").textContent = "";
    $("files").textContent = "";
    $("picture").hidden = true;
    $("picture").textContent = "";
  }

  // The run could not go on: the browser lacks WebAssembly, or the program could not
  // start or stopped short. Said in the page's words, with a new run offered, whose
  // section a screen reader names by the failure as the focus comes into it.
  function failed(state, kind, error) {
    if (state !== run || state.failure) return;
    state.over = true;
    forget();
    state.failure = { kind: typeof WebAssembly === "undefined" ? "webassembly" : kind, error: String(error) };
    tell(state);
    $("failed").hidden = false;
    $("status").hidden = $("files-heading").hidden = true;
    $("result").hidden = false;
    // New run takes the focus before the box goes off, so that the box says nothing late.
    // Where the program never started, as the page opens, the word takes the focus
    // instead, as an error summary does, with New run after it: a screen reader reads a
    // page that has just loaded from its focus on.
    (state.started ? $("again") : $("failed")).focus({ preventScroll: true });
    allowTyping(false);
    empty(state);
    follow();
  }

  // What the program left at its end: the rest of its output, then the status.
  function finish(module, state, status) {
    if (state !== run || state.over) return;
    module._fflush(0);
    flush(state, true);
    done(module, state, status);
  }

  // An answer as the console takes it: shown, handed to the program, the box emptied
  // and the cursor back in it, however it was sent.
  function answer(text, end) {
    var state = run;
    if (!state || state.over) return;
    heard.replaceChildren();
    show(text);
    if (text.length > 0) state.typed.push(new TextEncoder().encode(text));
    if (end) state.typed.push(null);
    line.focus();
    // A program that takes the answer shows what it writes after it, and the console
    // follows them both at once. The box is emptied once the program has taken it, at
    // its next read or at its end after New run has the focus: a box emptied as the
    // focus goes on may report its caret after, which a screen reader takes for the focus.
    state.answered = true;
    if (!(state.waiting && state.waiting())) {
      empty(state);
      follow();
    }
  }

  // The box emptied of an answer sent.
  function empty(state) {
    if (state.answered) line.value = "";
    state.answered = false;
  }

  // The records of a table file: the angle, the sine and the logarithm (null for 0).
  function records(bytes) {
    var found = [];
    new TextDecoder("utf-8")
      .decode(bytes)
      .split("\n")
      .forEach(function (text) {
        var fields = /^ *(\d+); *(-?\d+,\d+); *(-|-?\d+,\d+);$/.exec(text);
        if (!fields) return;
        var number = function (field) {
          return field === "-" ? null : Number(field.replace(",", "."));
        };
        found.push({ angle: Number(fields[1]), sine: number(fields[2]), logarithm: number(fields[3]) });
      });
    return found;
  }

  // The width that the picture is drawn at: its own, within 240 and 640 pixels.
  function pictureWidth() {
    return Math.max(240, Math.min(640, Math.floor($("picture").clientWidth)));
  }

  // Whether the two axis names, the sine's from the left edge and the logarithm's to the
  // right, would come within 8 pixels of each other in one row: measured in the
  // picture's own font before it is drawn, so that it is drawn once.
  var measure = null;
  function namesMeet(left, right) {
    var context = measure || (measure = document.createElement("canvas").getContext("2d"));
    context.font = "13px " + getComputedStyle($("picture")).fontFamily;
    var sineEnd = left - 8 + context.measureText(say.sine).width;
    var logarithmStart = right + 8 - context.measureText(say.logarithm).width;
    return sineEnd + 8 > logarithmStart;
  }

  // The table file as a person would chart it, drawn at the width that the picture has,
  // so that its text shows at its own size; drawn again whenever that width changes.
  function draw(table) {
    var picture = $("picture");
    picture.hidden = false;
    table.width = pictureWidth();
    picture.replaceChildren(plot(table, table.width));
  }

  // The picture of a table at a width: the sine and the logarithm against the angle, each
  // on an axis of its own. Where the axis names do not fit in one row, the logarithm's
  // goes below the sine's.
  function plot(table, width) {
    var height = Math.round(width * 0.6);
    var left = 44,
      right = width - 44,
      twoRows = namesMeet(left, right),
      top = twoRows ? 56 : 36,
      bottom = height - 48;
    var most = Math.log(360);
    var x = function (angle) {
      return left + ((right - left) * angle) / 360;
    };
    var ySine = function (value) {
      return top + ((bottom - top) * (1 - value)) / 2;
    };
    var yLog = function (value) {
      return bottom - ((bottom - top) * value) / most;
    };
    var svgNS = "http://www.w3.org/2000/svg";
    var element = function (tag, attributes, text) {
      var made = document.createElementNS(svgNS, tag);
      Object.keys(attributes).forEach(function (key) {
        made.setAttribute(key, attributes[key]);
      });
      if (text !== undefined) made.textContent = text;
      return made;
    };
    var round = function (value) {
      return Math.round(value * 100) / 100;
    };
    var rows = table.records;
    var step = rows.length > 1 ? rows[1].angle : null;
    var svg = element("svg", {
      viewBox: "0 0 " + width + " " + height,
      width: width,
      height: height,
      role: "img",
      "aria-labelledby": "picture-title picture-description",
    });
    svg.dataset.plot = [left, right, top, bottom].join(" ");
    svg.append(
      element("title", { id: "picture-title" }, say.title(step, rows.length)),
      element("desc", { id: "picture-description" }, say.description(table.name, rows.length, step)),
    );
    var axes = element("g", { stroke: "currentColor", "stroke-width": 1, fill: "none" });
    axes.append(element("path", { d: "M" + left + " " + top + "V" + bottom + "H" + right + "V" + top }));
    var labels = element("g", {});
    // A tick and its label, which data-axis and data-value name for a reader of the picture.
    var tick = function (axis, value, mark, label) {
      var path = element("path", mark);
      var text = element("text", label, String(value).replace("-", "−"));
      path.dataset.axis = text.dataset.axis = axis;
      path.dataset.value = text.dataset.value = value;
      axes.append(path);
      labels.append(text);
    };
    [0, 90, 180, 270, 360].forEach(function (angle) {
      tick(
        "angle",
        angle,
        { d: "M" + x(angle) + " " + bottom + "v5" },
        { x: x(angle), y: bottom + 19, "text-anchor": "middle" },
      );
    });
    [-1, 0, 1].forEach(function (value) {
      tick(
        "sine",
        value,
        { d: "M" + left + " " + ySine(value) + "h-5" },
        { x: left - 8, y: ySine(value) + 4, "text-anchor": "end" },
      );
    });
    // The logarithm's 0 stands above the corner, where the angle's 360 is below it.
    [0, 2, 4].forEach(function (value) {
      tick(
        "logarithm",
        value,
        { d: "M" + right + " " + yLog(value) + "h5" },
        { x: right + 8, y: yLog(value) + (value ? 4 : -2) },
      );
    });
    axes.append(element("path", { d: "M" + left + " " + ySine(0) + "H" + right, "stroke-dasharray": "2 3" }));
    var sineName = element("text", { x: left - 8, y: 16, fill: "#1f5f99" }, say.sine);
    var logarithmName = element(
      "text",
      // A second row 20 px below the first, where Firefox's text boxes, 19 px high at
      // 13 px, do not meet.
      { x: right + 8, y: twoRows ? 36 : 16, "text-anchor": "end", fill: "#b35900" },
      say.logarithm,
    );
    labels.append(
      element("text", { x: (left + right) / 2, y: height - 4, "text-anchor": "middle" }, say.angle),
      sineName,
      logarithmName,
    );
    var sine = rows.map(function (record) {
      return round(x(record.angle)) + "," + round(ySine(record.sine));
    });
    var logarithm = rows
      .filter(function (record) {
        return record.logarithm !== null;
      })
      .map(function (record) {
        return round(x(record.angle)) + "," + round(yLog(record.logarithm));
      });
    svg.append(
      axes,
      labels,
      // Their colours are the page's style's, which follows the scheme.
      element("polyline", {
        "data-series": "sine",
        points: sine.join(" "),
        fill: "none",
        "stroke-width": 2,
      }),
      element("polyline", {
        "data-series": "logarithm",
        points: logarithm.join(" "),
        fill: "none",
        "stroke-width": 2,
        "stroke-dasharray": "6 3",
      }),
    );
    return svg;
  }

  // The files that a run made, in the order of their paths, each with its name from the
  // program's folder, its own name, its size, its address and, for a table file, its
  // records.
  function madeFiles(module, before) {
    return filesUnder(module.FS, "/", [])
      .filter(function (path) {
        return before.indexOf(path) < 0;
      })
      .sort()
      .map(function (path) {
        var bytes = module.FS.readFile(path);
        return {
          name: fromHome(path),
          base: path.slice(path.lastIndexOf("/") + 1),
          size: bytes.length,
          address: address(bytes),
          records: /\.csv$/.test(path) ? records(bytes) : [],
        };
      });
  }

  // A file's bytes as an address of their own, to download: a data: address costs a
  // slow phone a third of what a Blob and its URL do, and holds nothing to revoke.
  function address(bytes) {
    var text = "";
    for (var at = 0; at < bytes.length; at += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    }
    return "data:application/octet-stream;base64," + btoa(text);
  }

  // The status with its meaning, each file that the run made as a download, and the
  // picture of the table file.
  function done(module, state, status) {
    state.over = true;
    var list = $("files");
    madeFiles(module, state.before).forEach(function (file) {
      file.note = document.createElement("span");
      state.files.push(file);
      var link = (file.link = document.createElement("a"));
      link.href = file.address;
      link.download = file.base;
      link.textContent = file.name;
      var item = document.createElement("li");
      item.append(link, file.note);
      list.append(item);
      if (file.records.length > 0) state.table = file;
    });
    state.status = status === -1 ? 255 : status;
    $("status").hidden = $("files-heading").hidden = false;
    $("result").hidden = false;
    tell(state);
    // New run takes the focus without scrolling, before the box goes off, so that the box
    // says nothing late; a screen reader names its section by the status as the focus
    // comes into it, before anything else of the end, and then says the program's last
    // words. The status with the first download is scrolled into view where the screen
    // cannot show them as the page lies.
    $("last-words").replaceChildren.apply($("last-words"), unheard(state));
    $("again").setAttribute("aria-describedby", "last-words");
    $("again").focus({ preventScroll: true });
    allowTyping(false);
    empty(state);
    var first = list.querySelector("a") || $("files-heading");
    if (!onScreen($("status")) || !onScreen(first)) $("status").scrollIntoView({ block: "start" });
  }

  $("typing").addEventListener("submit", function (event) {
    event.preventDefault();
    answer(line.value + "\n", false);
  });
  line.addEventListener("keydown", function (event) {
    if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === "d" || event.key === "D")) {
      event.preventDefault();
      answer(line.value, true);
    }
  });
  $("end").addEventListener("click", function () {
    answer(line.value, true);
  });
  $("again").addEventListener("click", function () {
    start();
  });
  $("again").addEventListener("blur", function () {
    $("again").removeAttribute("aria-describedby");
  });
  document.querySelectorAll("#languages button").forEach(function (button) {
    button.addEventListener("click", function () {
      speak(button.dataset.language);
      if (run && !run.over) line.focus();
    });
  });
  // A finger that taps the console while the program reads leaves the cursor in the box,
  // so that a phone keeps its keyboard open; a keyboard still reaches the console, and a
  // finger still scrolls it and selects its text.
  var tapped = false;
  panel.addEventListener("pointerdown", function (event) {
    tapped = event.pointerType === "touch";
  });
  document.addEventListener(
    "keydown",
    function () {
      tapped = false;
    },
    true,
  );
  panel.addEventListener("focus", function () {
    if (tapped && run && !run.over) line.focus({ preventScroll: true });
    tapped = false;
  });
  // The picture follows its width: a turn of the phone, a zoom or a wider window.
  if (window.ResizeObserver) {
    new ResizeObserver(function () {
      var table = run && run.table;
      if (table && !$("picture").hidden && pictureWidth() !== table.width) {
        draw(table);
      }
    }).observe($("picture"));
  }
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
  window.addEventListener("resize", fit);
  $("languages").hidden = false;
  speak(preferredLanguage());
  // The box has the focus as the page loads, which a screen reader says as the page has
  // loaded; the first run starts then, since a screen reader may miss what a live region
  // is given while the page still loads, the first prompt among it, or the word that the
  // program cannot start.
  line.focus();
  if (document.readyState === "complete") start();
  else window.addEventListener("load", start, { once: true });
})();
