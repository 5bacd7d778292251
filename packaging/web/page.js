/* global words, records, pictureWidth, plot */
// tabulka's web page: runs the program once per run, shows its console, hands it what is
// typed, and offers the files that it made, with the picture of its table. The page's
// words (words.js) switch at once, mid-run too, without touching the run; the picture is
// picture.js's. Joined after them into one script, in one closure.

// The program's name prompt, after which the box takes text rather than a number.
var NAME_PROMPT = "Zadej jmeno souboru bez pripony: ";
// The program's own folder, empty, as a console's would be for a new table.
var home = "/tabulka";
// The lines of each block of a long output (show), the lines that a listener hears at
// once (unheard), and the unseen runs as the page opens (warmUp).
var BLOCK = 32;
var HEARD = 8;
var WARM_RUNS = 5;
var $ = function (id) {
  return document.getElementById(id);
};
var panel = $("panel"),
  line = $("line"),
  heard = $("heard");
// The person's run, the page's words in its language, and whether the unseen runs began.
var run = null;
var say = null;
var warmed = false;

// The first of the browser's preferred languages that the page has, by its words' tags
// (Slovak read as Czech); the page's first language where it has none of them.
function preferredLanguage() {
  var tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  var languages = Object.keys(words);
  for (var i = 0; i < tags.length; i++) {
    var main = String(tags[i] || "")
      .toLowerCase()
      .split("-")[0];
    var found = languages.filter(function (language) {
      return words[language].tags.indexOf(main) >= 0;
    });
    if (found.length) return found[0];
  }
  return languages[0];
}

// The language switch: a button a language, named in its own words.
function offerLanguages() {
  Object.keys(words).forEach(function (language) {
    var button = document.createElement("button");
    button.type = "button";
    button.lang = button.dataset.language = language;
    button.textContent = words[language].name;
    button.addEventListener("click", function () {
      speak(language);
      if (run && !run.over) line.focus();
    });
    $("languages").append(button);
  });
  $("languages").hidden = false;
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

// The line and its buttons take answers only while a run can read them. The line is
// not made read-only as well: Firefox then reports its caret again, after the focus has
// gone on, and a screen reader takes that for the focus.
function allowTyping(allowed) {
  line.disabled = $("send").disabled = $("end").disabled = !allowed;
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

// The console: each piece of text added once, so that a screen reader takes it in
// whole, however long the console already is. A long piece goes in blocks of BLOCK
// whole lines, which the browser lays out only as they come into view, all but the
// last, which holds the console's end that it scrolls to, and whose height gives the
// height of a line that the others are taken to have until then; the text, its lines
// and its selection are those of one node.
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

// Where the BLOCK-th line of text from at ends, past its line end; 0 where fewer end.
function linesEnd(text, at) {
  for (var lines = 0; lines < BLOCK; lines++) {
    at = text.indexOf("\n", at) + 1;
    if (at === 0) return 0;
  }
  return at;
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
function announce(state) {
  var piece = document.createElement("div");
  piece.append.apply(piece, unheard(state));
  if (piece.textContent) heard.append(piece);
}

// What the program wrote since the last answer, as a listener takes it: its first HEARD
// lines that hold anything, and how many more the console holds.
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

// The last run's end, gone: its failure, status, files and picture.
function forget() {
  $("result").hidden = true;
  $("failed").hidden = true;
  $("failed").removeAttribute("role");
  $("failed").textContent = "";
  $("status").textContent = "";
  $("files-heading").textContent = "";
  $("files").textContent = "";
  $("picture").hidden = true;
  $("picture").textContent = "";
}

// What the program left at its end: the rest of its output, then the status.
function finish(module, state, status) {
  if (state !== run || state.over) return;
  module._fflush(0);
  flush(state, true);
  done(module, state, status);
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

// A file's bytes as an address of their own, to download: a data: address costs a
// slow phone a third of what a Blob and its URL do, and holds nothing to revoke.
function address(bytes) {
  var text = "";
  for (var at = 0; at < bytes.length; at += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  }
  return "data:application/octet-stream;base64," + btoa(text);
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

// The table file as a person would chart it, drawn at the width that the picture has,
// so that its text shows at its own size; drawn again whenever that width changes.
function draw(table) {
  var picture = $("picture");
  picture.hidden = false;
  table.width = pictureWidth(picture);
  picture.replaceChildren(plot(table, table.width, picture, say));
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
  // New run takes the focus before the box goes off, so that the box says nothing late.
  // Where the program never started, as the page opens, the word takes the focus
  // instead, as an error summary does, with New run after it. It is an alert then: a
  // screen reader says an alert as the focus comes to it, also from outside the page (its
  // address bar), where it says nothing of a plain box, and then reads the page that has
  // just loaded from the focus on.
  if (!state.started) $("failed").setAttribute("role", "alert");
  $("failed").hidden = false;
  $("status").hidden = $("files-heading").hidden = true;
  $("result").hidden = false;
  (state.started ? $("again") : $("failed")).focus({ preventScroll: true });
  allowTyping(false);
  empty(state);
  follow();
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
            if (file.records.length > 0) plot(file, 360, $("picture"), say);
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
    if (table && !$("picture").hidden && pictureWidth($("picture")) !== table.width) {
      draw(table);
    }
  }).observe($("picture"));
}
if (window.visualViewport) window.visualViewport.addEventListener("resize", fit);
window.addEventListener("resize", fit);
// The style's height of a block not yet laid out, in lines.
panel.style.setProperty("--lines", BLOCK);
offerLanguages();
speak(preferredLanguage());
// The box has the focus as the page loads, which a screen reader says as the page has
// loaded; the first run starts then, since a screen reader may miss what a live region
// is given while the page still loads, the first prompt among it, or the word that the
// program cannot start.
line.focus();
if (document.readyState === "complete") start();
else window.addEventListener("load", start, { once: true });
