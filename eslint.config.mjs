// ESLint's settings for the page's scripts (its words, its picture and the rest, joined into
// one at build time), its library of standard streams and the Firefox driver of the checks.
// tests/strict installs ESLint into build/node, where a plain import does not look, hence
// createRequire.
import { createRequire } from "node:module";

const require = createRequire(new URL("build/node/", import.meta.url));
const js = require("@eslint/js");

const readonly = (names) => Object.fromEntries(names.map((name) => [name, "readonly"]));

export default [
  js.configs.recommended,
  {
    files: ["packaging/web/words.js", "packaging/web/picture.js", "packaging/web/page.js"],
    languageOptions: {
      sourceType: "script",
      globals: readonly([
        "window",
        "document",
        "navigator",
        "TextDecoder",
        "TextEncoder",
        "btoa",
        "ResizeObserver",
        "requestAnimationFrame",
        "setTimeout",
        "getComputedStyle",
        "InputEvent",
        "WebAssembly",
        "createTabulka",
      ]),
    },
  },
  {
    // An emscripten library: its functions run inside the program's own script.
    files: ["packaging/web/streams.js"],
    languageOptions: {
      sourceType: "script",
      globals: readonly([
        "SYSCALLS",
        "HEAP32",
        "HEAPU8",
        "FS",
        "Asyncify",
        "Module",
        "mergeInto",
        "LibraryManager",
      ]),
    },
  },
  {
    files: ["tests/page/firefox.mjs", "eslint.config.mjs"],
    languageOptions: {
      sourceType: "module",
      globals: readonly(["process", "setTimeout", "clearTimeout", "URL", "Buffer"]),
    },
  },
];
