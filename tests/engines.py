"""The three browser engines that tabulka's web page is played in, behind one interface:
Chromium (Blink) and WebKitGTK (WebKit, Safari's engine) through Selenium, Firefox (Gecko)
through puppeteer-core and tests/firefox.mjs. Each opens a fresh browser in the given
language, with its downloads going to the given folder.

    engine = start("firefox", "cs-CZ", downloads)
    engine.open("file://" + page); engine.js("return document.title"); engine.quit()

WebKitGTK's MiniBrowser needs a display (xvfb-run). Where an engine cannot start,
start() raises Unavailable, which says what is missing."""
import json, os, shutil, subprocess, tempfile, time

ENGINES = ("chromium", "firefox", "webkit")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Where tests/web installs the npm packages, under the build tree.
NODE_MODULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "node", "node_modules")


class Unavailable(Exception):
    pass


def until(condition, what, seconds=30):
    """condition's first true value, asked every 50 ms; a TimeoutError past seconds."""
    limit = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > limit:
            raise TimeoutError("waited %d s for %s" % (seconds, what))
        time.sleep(0.05)


class Selenium:
    """Chromium or WebKitGTK, through Selenium's own drivers."""

    def __init__(self, name, driver, partial):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        self.name, self.driver, self.partial, self.By, self.Keys = name, driver, partial, By, Keys
        capabilities = driver.capabilities
        self.version = capabilities.get("browserName", name) + " " + capabilities.get("browserVersion", "?")

    def open(self, url):
        self.driver.get(url)

    def js(self, body):
        return self.driver.execute_script(body)

    def run_async(self, body):
        return self.driver.execute_async_script("var done = arguments[arguments.length - 1];\n" + body)

    def line(self):
        return self.driver.find_element(self.By.ID, "line")

    def type(self, text):
        self.line().send_keys(text)

    def press_enter(self):
        self.line().send_keys(self.Keys.ENTER)

    def ctrl_d(self):
        self.line().send_keys(self.Keys.CONTROL, "d")

    def click(self, selector):
        self.driver.find_element(self.By.CSS_SELECTOR, selector).click()

    def width(self, pixels):
        self.driver.set_window_size(pixels, 900)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def requests(self):
        """What the page's document asked for, or None where the driver cannot tell."""
        if self.name != "chromium":
            return None
        urls = []
        for entry in self.driver.get_log("performance"):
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
        return [m["message"] for m in self.driver.get_log("browser") if m["level"] in ("SEVERE", "WARNING")]

    def quit(self):
        self.driver.quit()


class Puppeteer:
    """Firefox, through tests/firefox.mjs, one JSON command a line."""

    def __init__(self, language, downloads, width):
        helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox.mjs")
        module = os.path.join(NODE_MODULES, "puppeteer-core", "lib", "esm", "puppeteer", "puppeteer-core.js")
        if not os.path.exists(module) or not shutil.which("node"):
            raise Unavailable("puppeteer-core is not in build/node (tests/web installs it) or node is missing")
        self.name, self.partial = "firefox", (".part",)
        self.process = subprocess.Popen(["node", helper, module, language, downloads, str(width)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.version = self.call("version")

    def call(self, command, argument=None):
        self.process.stdin.write(json.dumps({"command": command, "argument": argument}) + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise Unavailable("Firefox did not start (is firefox-esr installed?)")
        answer = json.loads(answer)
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
        self.call("type", text)

    def press_enter(self):
        self.call("press", "Enter")

    def ctrl_d(self):
        self.call("ctrl", "d")

    def click(self, selector):
        self.call("click", selector)

    def width(self, pixels):
        self.call("width", pixels)

    def screenshot(self, path):
        self.call("screenshot", path)

    def requests(self):
        return self.call("requests")

    def messages(self):
        return self.call("messages")

    def quit(self):
        try:
            self.call("quit")
        except (Unavailable, BrokenPipeError):
            pass
        self.process.wait(timeout=30)


def chromium(language, downloads, width, preferences=None):
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    binary, driver = shutil.which("chromium"), shutil.which("chromedriver")
    if not binary or not driver:
        raise Unavailable("chromium or chromedriver is missing (Debian's chromium and chromium-driver)")
    options = Options()
    options.binary_location = binary
    for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--disable-extensions", "--lang=" + language,
                     "--window-size=%d,900" % width, "--user-data-dir=" + tempfile.mkdtemp()):
        options.add_argument(argument)
    # Chromium refuses to start as root without it; the project's users are not root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", dict({"intl.accept_languages": language}, **(preferences or {})))
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    browser = webdriver.Chrome(service=Service(driver), options=options)
    browser.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return Selenium("chromium", browser, (".crdownload",))


def webkit(language, downloads, width):
    from selenium import webdriver
    from selenium.webdriver.webkitgtk.options import Options
    driver = shutil.which("WebKitWebDriver")
    if not driver or not os.path.exists(MINIBROWSER):
        raise Unavailable("WebKitWebDriver or MiniBrowser is missing (Debian's webkit2gtk-driver)")
    if not os.environ.get("DISPLAY"):
        raise Unavailable("WebKitGTK needs a display: run the checker under xvfb-run")
    options = Options()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    # MiniBrowser saves downloads in its home and takes its language from the locale.
    saved = dict(os.environ)
    os.environ.update(HOME=downloads, LC_ALL=language.replace("-", "_") + ".UTF-8")
    try:
        browser = webdriver.WebKitGTK(options=options, executable_path=driver)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    browser.set_window_size(width, 900)
    return Selenium("webkit", browser, ())


def start(name, language, downloads, width=1280):
    if name == "firefox":
        return Puppeteer(language, downloads, width)
    return {"chromium": chromium, "webkit": webkit}[name](language, downloads, width)
