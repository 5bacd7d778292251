// Drives Firefox for engines.py through puppeteer-core, which speaks WebDriver BiDi
// to Debian's firefox-esr, since Debian has no geckodriver for Selenium. It reads one
// command a line on standard input, as JSON, and answers each with one line of JSON:
// {"value": ...} or {"error": "..."}. A command that takes longer than its limit is
// answered with an error, so that a page in a loop holds no caller.
// Usage: node firefox.mjs PUPPETEER_CORE LANGUAGES DOWNLOADS WIDTH SECONDS light|dark
import { createInterface } from "node:readline";
import { pathToFileURL } from "node:url";

const [modulePath, language, downloads, width, seconds, scheme] = process.argv.slice(2);
const { default: puppeteer } = await import(pathToFileURL(modulePath).href);
const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
  headless: true,
  // Typing a long answer is one protocol call; limited() below bounds every command.
  protocolTimeout: Number(seconds) * 4 * 1000,
  extraPrefsFirefox: {
    "intl.accept_languages": language,
    "browser.download.dir": downloads,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": true,
    "browser.download.always_ask_before_handling_new_types": false,
    // The scheme that pages see: 0 dark, 1 light.
    "layout.css.prefers-color-scheme.content-override": scheme === "dark" ? 0 : 1,
  },
});
const page = await browser.newPage();
page.setDefaultTimeout(Number(seconds) * 1000);
await page.setViewport({ width: Number(width), height: 900 });
const requests = [];
const messages = [];
page.on("request", (request) => requests.push(request.url()));
page.on("console", (message) => {
  if (["error", "warn"].includes(message.type())) messages.push(message.type() + ": " + message.text());
});
page.on("pageerror", (error) => messages.push("error: " + error.message));

const commands = {
  version: () => browser.version(),
  open: (url) => page.goto(url).then(() => null),
  // A function body, as Selenium's execute_script takes it; async takes done as well.
  js: (body) => page.evaluate("(function () {" + body + "\n})()"),
  async: (body) => page.evaluate("new Promise(function (done) {" + body + "\n})"),
  type: async (text) => {
    await page.focus("#line");
    await page.keyboard.type(text);
    return null;
  },
  // A key with a modifier held, or the modifier alone where the key is null.
  keys: async ([modifier, key]) => {
    await page.focus("#line");
    if (modifier) await page.keyboard.down(modifier);
    if (key) await page.keyboard.press(key);
    if (modifier) await page.keyboard.up(modifier);
    return null;
  },
  press: async (key) => {
    await page.keyboard.press(key);
    return null;
  },
  ctrl: async (key) => {
    await page.keyboard.down("Control");
    await page.keyboard.press(key);
    await page.keyboard.up("Control");
    return null;
  },
  click: (selector) => page.click(selector).then(() => null),
  width: ([pixels, height]) => page.setViewport({ width: pixels, height }).then(() => null),
  screenshot: (path) => page.screenshot({ path }).then(() => null),
  // The page printed as the browser prints it, without backgrounds, in base64.
  pdf: () => page.pdf().then((bytes) => Buffer.from(bytes).toString("base64")),
  requests: () => requests.splice(0),
  messages: () => messages.splice(0),
  quit: () => browser.close().then(() => process.exit(0)),
};

// A command's answer, or an error once its limit has passed: the limit, and for typing
// a second more for each 100 characters.
function limited(promise, argument) {
  const limit = Number(seconds) + (typeof argument === "string" ? Math.floor(argument.length / 100) : 0);
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error("no answer in " + limit + " s")), limit * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

for await (const text of createInterface({ input: process.stdin })) {
  const { command, argument } = JSON.parse(text);
  let answer;
  try {
    answer = { value: (await limited(commands[command](argument), argument)) ?? null };
  } catch (error) {
    answer = { error: String(error) };
  }
  process.stdout.write(JSON.stringify(answer) + "\n");
}
await browser.close();
