"""The three browser engines that tabulka's web page is played in, behind one interface:
Chromium (Blink) and WebKitGTK (WebKit, Safari's engine) through Selenium, Firefox (Gecko)
through puppeteer-core and firefox.mjs beside this file. Each opens a fresh browser in the given
language, with its downloads going to the given folder.

    engine = start("firefox", "cs-CZ", downloads)
    engine.open("file://" + page); engine.js("return document.title"); engine.quit()

WebKitGTK's MiniBrowser needs a display (xvfb-run). Where an engine cannot start,
start() raises Unavailable, which says what is missing.

Every call on an engine has a limit: CALL_SECONDS for a driver's answer, SCRIPT_SECONDS
for a script in the page. A call past its limit raises Hung, after which the engine is of
no more use: kill() ends its driver and browser, whatever state they are in."""
import base64
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile

ENGINES = ("chromium", "firefox", "webkit")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Where tests/web installs the npm packages, under the build tree.
NODE_MODULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "node", "node_modules")


CALL_SECONDS = 20
SCRIPT_SECONDS = 15


class Unavailable(Exception):
    pass


class Hung(Exception):
    """The driver or the page did not answer in time."""
    what = "the browser did not answer"


def kill_tree(pid):
    """Ends the process pid and every process under it, found through /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    doomed, at = [pid], 0
    while at < len(doomed):
        doomed += children.get(doomed[at], [])
        at += 1
    for each in doomed:
        try:
            os.kill(each, signal.SIGKILL)
        except OSError:
            pass


def limited():
    """Selenium's HTTP client waits for a driver's answer at most CALL_SECONDS."""
    from selenium.webdriver.remote.remote_connection import RemoteConnection
    RemoteConnection.set_timeout(CALL_SECONDS)


class Selenium:
    """Chromium or WebKitGTK, through Selenium's own drivers."""

    def __init__(self, name, driver, partial):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        self.name, self.driver, self.partial, self.By, self.Keys = name, driver, partial, By, Keys
        self.touch = False
        capabilities = driver.capabilities
        self.version = capabilities.get("browserName", name) + " " + capabilities.get("browserVersion", "?")
        driver.set_script_timeout(SCRIPT_SECONDS)
        driver.set_page_load_timeout(CALL_SECONDS)

    def call(self, what, *arguments):
        """A driver call, Hung past its limit."""
        from selenium.common.exceptions import TimeoutException
        from urllib3.exceptions import HTTPError
        try:
            return what(*arguments)
        except (TimeoutException, HTTPError, OSError) as error:
            raise Hung("%s did not answer in time: %s" % (self.name, str(error).strip().split("\n")[0]))

    def open(self, url):
        self.call(self.driver.get, url)

    def js(self, body):
        return self.call(self.driver.execute_script, body)

    def run_async(self, body):
        return self.call(self.driver.execute_async_script, "var done = arguments[arguments.length - 1];\n" + body)

    def cdp(self, command, parameters=None):
        """A command of Chromium's DevTools protocol."""
        return self.call(self.driver.execute_cdp_cmd, command, parameters or {})

    def insert(self, text):
        """Text put into the box at once, as an on-screen keyboard or a paste puts it:
        Chromium inserts it; WebKitGTK's driver cannot, so the box's value is set, with
        its input event."""
        if self.name == "chromium":
            self.js("document.getElementById('line').focus()")
            self.cdp("Input.insertText", {"text": text})
        else:
            self.js("var line = document.getElementById('line'); line.focus(); line.value += %s;"
                    " line.dispatchEvent(new InputEvent('input', { bubbles: true }))" % json.dumps(text))

    def keys(self, modifier, key):
        """A key with a modifier held (None for none); key None presses the modifier alone."""
        from selenium.webdriver.common.action_chains import ActionChains
        held = {None: None, "Control": self.Keys.CONTROL, "Shift": self.Keys.SHIFT}[modifier]
        key = {"Tab": self.Keys.TAB}.get(key, key)
        actions = ActionChains(self.driver)
        self.line().click()
        if held:
            actions.key_down(held)
        if key:
            actions.send_keys(key)
        if held:
            actions.key_up(held)
        self.call(actions.perform)

    def line(self):
        return self.call(self.driver.find_element, self.By.ID, "line")

    def press_tab(self):
        """Tab where the focus is."""
        from selenium.webdriver.common.action_chains import ActionChains
        self.call(ActionChains(self.driver).send_keys(self.Keys.TAB).perform)

    def type(self, text):
        self.call(self.line().send_keys, text)

    def press_enter(self):
        self.call(self.line().send_keys, self.Keys.ENTER)

    def ctrl_d(self):
        self.call(self.line().send_keys, self.Keys.CONTROL, "d")

    def click(self, selector):
        self.call(self.call(self.driver.find_element, self.By.CSS_SELECTOR, selector).click)

    def width(self, pixels, height=900):
        self.call(self.driver.set_window_size, pixels, height)

    def screenshot(self, path):
        self.call(self.driver.save_screenshot, path)

    def pdf(self):
        """The page printed as the browser prints it, without backgrounds."""
        return base64.b64decode(self.call(self.driver.print_page))

    def requests(self):
        """What the page's document asked for, or None where the driver cannot tell."""
        if self.name != "chromium":
            return None
        urls = []
        for entry in self.call(self.driver.get_log, "performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                document = message["params"].get("documentURL", "")
                # The browser's own pages, such as that of its downloads, are not the page's.
                if document.startswith("file:") or document == "":
                    urls.append(message["params"]["request"]["url"])
        return urls

    def messages(self):
        if self.name != "chromium":
            return None
        return [m["message"] for m in self.call(self.driver.get_log, "browser") if m["level"] in ("SEVERE", "WARNING")]

    def quit(self):
        try:
            self.call(self.driver.quit)
        except Hung:
            self.kill()

    def kill(self):
        kill_tree(self.driver.service.process.pid)


class Puppeteer:
    """Firefox, through firefox.mjs, one JSON command a line."""

    def __init__(self, language, downloads, width, dark=False):
        helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox.mjs")
        module = os.path.join(NODE_MODULES, "puppeteer-core", "lib", "esm", "puppeteer", "puppeteer-core.js")
        if not os.path.exists(module) or not shutil.which("node"):
            raise Unavailable("puppeteer-core is not in build/node (tests/web installs it) or node is missing")
        self.name, self.partial, self.touch = "firefox", (".part",), False
        self.process = subprocess.Popen(
            ["node", helper, module, language, downloads, str(width), str(SCRIPT_SECONDS), "dark" if dark else "light"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, start_new_session=True)
        try:
            self.version = self.call("version", seconds=60)
        except Hung:
            self.kill()
            raise Unavailable("Firefox did not start in 60 s")

    def call(self, command, argument=None, seconds=CALL_SECONDS):
        """One command to the helper and its answer, Hung past seconds."""
        try:
            self.process.stdin.write(json.dumps({"command": command, "argument": argument}) + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Unavailable("Firefox's helper has ended")
        if not select.select([self.process.stdout], [], [], seconds)[0]:
            raise Hung("firefox did not answer %s in %d s" % (command, seconds))
        answer = self.process.stdout.readline()
        if not answer:
            raise Unavailable("Firefox did not start (is firefox-esr installed?)")
        answer = json.loads(answer)
        if "error" in answer and "no answer in" in answer["error"]:
            raise Hung("firefox: %s: %s" % (command, answer["error"]))
        if "error" in answer:
            raise RuntimeError("firefox: %s: %s" % (command, answer["error"]))
        return answer["value"]

    def open(self, url):
        self.call("open", url)

    def js(self, body):
        return self.call("js", body)

    def run_async(self, body):
        return self.call("async", body)

    def type(self, text):
        self.call("type", text, CALL_SECONDS + len(text) // 100)

    def insert(self, text):
        """Text put into the box at once: puppeteer's sendCharacter takes one character
        over WebDriver BiDi, so the box's value is set, with its input event."""
        self.js("var line = document.getElementById('line'); line.focus(); line.value += %s;"
                " line.dispatchEvent(new InputEvent('input', { bubbles: true }))" % json.dumps(text))

    def keys(self, modifier, key):
        self.call("keys", [modifier, key])

    def press_enter(self):
        self.call("press", "Enter")

    def ctrl_d(self):
        self.call("ctrl", "d")

    def press_tab(self):
        self.call("press", "Tab")

    def click(self, selector):
        self.call("click", selector)

    def width(self, pixels, height=900):
        self.call("width", [pixels, height])

    def screenshot(self, path):
        self.call("screenshot", path)

    def pdf(self):
        return base64.b64decode(self.call("pdf"))

    def requests(self):
        return self.call("requests")

    def messages(self):
        return self.call("messages")

    def quit(self):
        try:
            self.call("quit")
            self.process.wait(timeout=CALL_SECONDS)
        except (Unavailable, Hung, RuntimeError, subprocess.TimeoutExpired):
            self.kill()

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except OSError:
            pass
        kill_tree(self.process.pid)
        self.process.wait()


def chromium(language, downloads, width, preferences=None, dark=False):
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    limited()
    binary, driver = shutil.which("chromium"), shutil.which("chromedriver")
    if not binary or not driver:
        raise Unavailable("chromium or chromedriver is missing (Debian's chromium and chromium-driver)")
    accept, _, interface = language.partition(":")
    options = Options()
    options.binary_location = binary
    for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--disable-extensions", "--lang=" + (interface or accept.split(",")[0]),
                     "--window-size=%d,900" % width, "--user-data-dir=" + tempfile.mkdtemp()):
        options.add_argument(argument)
    # Chromium refuses to start as root without it; the project's users are not root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", dict({"intl.accept_languages": accept}, **(preferences or {})))
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    browser = webdriver.Chrome(service=Service(driver, popen_kw={"start_new_session": True}), options=options)
    browser.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    if dark:
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "prefers-color-scheme", "value": "dark"}]})
    return Selenium("chromium", browser, (".crdownload",))


def webkit(language, downloads, width, dark=False):
    from selenium import webdriver
    from selenium.webdriver.webkitgtk.options import Options
    limited()
    driver = shutil.which("WebKitWebDriver")
    if not driver or not os.path.exists(MINIBROWSER):
        raise Unavailable("WebKitWebDriver or MiniBrowser is missing (Debian's webkit2gtk-driver)")
    if not os.environ.get("DISPLAY"):
        raise Unavailable("WebKitGTK needs a display: run the checker under xvfb-run")
    options = Options()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    # MiniBrowser saves downloads in its home, takes its language from the locale and its
    # scheme from GTK's theme.
    saved = dict(os.environ)
    os.environ.update(HOME=downloads, LC_ALL=language.replace("-", "_") + ".UTF-8")
    if dark:
        os.environ["GTK_THEME"] = "Adwaita:dark"
    try:
        browser = webdriver.WebKitGTK(options=options, executable_path=driver)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    browser.set_window_size(width, 900)
    return Selenium("webkit", browser, ())


def start(name, language, downloads, width=1280, dark=False):
    """A fresh browser of the engine name; language is one tag, or for Chromium and
    Firefox a list of them with commas, and for Chromium also its interface language
    after a colon ("en-GB,cs:cs"). With dark, its pages prefer a dark scheme, as a
    system set to dark gives it."""
    if name == "firefox":
        return Puppeteer(language, downloads, width, dark)
    return {"chromium": chromium, "webkit": webkit}[name](language, downloads, width, dark=dark)
