"""A screen reader's session, as a blind person has one: a display of its own (Xvfb), a
D-Bus session with the AT-SPI bus, speech-dispatcher speaking through a stand-in that
needs no sound device and logs each utterance, Orca, and a browser on the page, typed
into with real key presses (xdotool). Nothing is shared between sessions, so that they
run at once; every wait is on what Orca or the browser report."""
import json
import os
import signal
import subprocess
import time

import named_cases

HERE = os.path.dirname(os.path.abspath(__file__))
# The end of each utterance in the stand-in's log: a record separator and a line end.
END = "\x1e\n"
WAIT = 20  # seconds for anything that Orca or the browser is waited for


def names_address(said):
    """Whether what was said names a browser's address bar, as both browsers name theirs."""
    return "address" in said.lower()


def orca_settings():
    """Orca's settings as a person starts with them, less the echo of keys, so that what
    is heard of the page is the page's own: a person's screen reader echoes their keys,
    and a page that echoed them too would be heard twice."""
    quiet = {"enableKeyEcho": False, "enableEchoByCharacter": False, "enableEchoByWord": False,
             "enableEchoBySentence": False, "enableTutorialMessages": False, "enableSound": False,
             "enableBraille": False}
    default = {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}
    return {"general": quiet, "profiles": {"default": default}, "pronunciations": {}, "keybindings": {}}


class Session:
    """One session in folder, for engine ("chromium" or "firefox") and a page's language
    ("en" or "cs"), the browser's preferred one."""

    def __init__(self, folder, engine, language):
        self.folder, self.engine, self.language = folder, engine, language
        self.processes = []
        for name in ("home", "config/speech-dispatcher/modules", "data", "run", "orca", "browser"):
            os.makedirs(os.path.join(folder, name), exist_ok=True)
        os.chmod(os.path.join(folder, "run"), 0o700)
        self.spoken = os.path.join(folder, "spoken.txt")
        open(self.spoken, "w").close()
        self.write_settings()
        server, name = named_cases.display()
        self.processes.append(server)
        self.env = dict(os.environ, DISPLAY=name, HOME=os.path.join(folder, "home"),
                        XDG_CONFIG_HOME=os.path.join(folder, "config"), XDG_DATA_HOME=os.path.join(folder, "data"),
                        XDG_RUNTIME_DIR=os.path.join(folder, "run"), LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8",
                        GNOME_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
        for variable in ("DBUS_SESSION_BUS_ADDRESS", "LANGUAGE", "WAYLAND_DISPLAY"):
            self.env.pop(variable, None)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        named_cases.wait(lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                                 "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                                                 "string:org.a11y.Status", "string:IsEnabled",
                                                 "variant:boolean:true"], env=self.env,
                                                capture_output=True).returncode == 0, "the AT-SPI bus", WAIT, 0.1)
        # Orca ends at once where it finds another Orca of the same user running: each
        # session's runs in a process namespace of its own, where it is the only one.
        alone = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            alone[1:1] = ["--user", "--map-current-user"]
        self.start(alone + ["orca", "-u", os.path.join(folder, "orca"), "--debug-file",
                            os.path.join(folder, "orca.log")])
        self.heard_since(0, lambda said: "Screen reader on." in said, "Orca's first words")

    def write_settings(self):
        """speech-dispatcher's: the stand-in as its one module, whose command logs what it
        is given, and a null sound device, without which speech-dispatcher stops Orca
        after two utterances; Orca's own."""
        home = os.path.join(self.folder, "home")
        with open(os.path.join(home, ".asoundrc"), "w") as out:
            out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        config = os.path.join(self.folder, "config", "speech-dispatcher")
        with open(os.path.join(config, "speechd.conf"), "w") as out:
            out.write('AddModule "logged" "sd_generic" "logged.conf"\nDefaultModule logged\n'
                      'AudioOutputMethod "alsa"\nTimeout 0\n')
        # speech-dispatcher puts $DATA in single quotes, with its own single quotes escaped.
        with open(os.path.join(config, "modules", "logged.conf"), "w") as out:
            out.write('GenericExecuteSynth "printf \'%%s\\\\036\\\\n\' \\\'$DATA\\\' >> %s"\n' % self.spoken)
            out.write('GenericCmdDependency "printf"\nGenericMaxChunkLength 1000000\nGenericDelimiters ""\n'
                      'GenericStripPunctChars ""\n'
                      'GenericLanguage "en" "en" "utf-8"\nGenericLanguage "cs" "cs" "utf-8"\n'
                      'AddVoice "en" "MALE1" "en"\nAddVoice "cs" "MALE1" "cs"\n')
        with open(os.path.join(self.folder, "orca", "user-settings.conf"), "w") as out:
            json.dump(orca_settings(), out)

    def start(self, words, **options):
        process = subprocess.Popen(words, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=options.pop("stdout", subprocess.DEVNULL), stderr=subprocess.DEVNULL,
                                   **options)
        self.processes.append(process)
        return process

    def said(self):
        """Every utterance so far, in turn."""
        with open(self.spoken, encoding="utf-8", errors="replace") as text:
            whole = text.read()
        return whole.split(END)[:-1]

    def heard_since(self, mark, condition, what, seconds=WAIT):
        """The utterances after the first mark of them, once condition holds of their
        text joined by line ends."""
        def heard():
            said = self.said()[mark:]
            return said if condition("\n".join(said)) else None
        return named_cases.wait(heard, what, seconds, 0.1, lambda: "Orca said %r" % self.said()[mark:][-8:])

    def settled(self, mark, quiet=2.0, seconds=60):
        """The utterances after mark once Orca has said nothing more for quiet seconds:
        what it says of one event comes at once, each event's after the last's."""
        end = time.monotonic() + seconds
        count, since = len(self.said()), time.monotonic()
        while time.monotonic() - since < quiet and time.monotonic() < end:
            time.sleep(0.1)
            now = len(self.said())
            if now != count:
                count, since = now, time.monotonic()
        return self.said()[mark:]

    def keys(self, *keys):
        """Real key presses on the display, as xdotool's key names."""
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)

    def browse(self, address):
        """The browser, started on a blank page, and then on address, as the person types
        it: started on the page itself, Firefox renames its accessible application as it
        loads, and Orca can take that for a new one."""
        profile = os.path.join(self.folder, "browser")
        accept = "cs-CZ,cs" if self.language == "cs" else "en-US,en"
        if self.engine == "chromium":
            words = ["chromium", "--force-renderer-accessibility", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-default-browser-check",
                     "--lang=" + accept.split(",")[0], "--accept-lang=" + accept, "--user-data-dir=" + profile,
                     "--window-size=1280,1000", "--window-position=0,0"]
            if os.geteuid() == 0:
                words.append("--no-sandbox")
        else:
            with open(os.path.join(profile, "user.js"), "w") as out:
                for name, value in (("intl.accept_languages", accept), ("browser.shell.checkDefaultBrowser", False),
                                    ("browser.aboutwelcome.enabled", False), ("datareporting.policy.firstRunURL", ""),
                                    ("browser.startup.homepage_override.mstone", "ignore"),
                                    ("toolkit.telemetry.reportingpolicy.firstRun", False),
                                    ("datareporting.policy.dataSubmissionEnabled", False),
                                    ("browser.tabs.warnOnClose", False), ("accessibility.force_disabled", 0)):
                    out.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
            words = ["firefox-esr", "--new-instance", "--profile", profile, "--width", "1280", "--height", "1000"]
        self.start(words + ["about:blank"])
        mark = len(self.said())
        # Its address bar, which has the focus, said first; then whatever its start says.
        # A browser slow to start on a loaded machine may have its window up before Orca
        # listens: Ctrl+L, again every ten seconds, brings the address bar to be said.
        for attempt in range(6):
            try:
                self.heard_since(mark, names_address, "the browser's address bar, said by Orca", 10)
                break
            except named_cases.Limit:
                if attempt == 5:
                    raise
                self.keys("ctrl+l")
        self.settled(mark, quiet=1.5)
        return self.go(address)

    def go(self, address):
        """Address typed into the address bar, as a person does; the count of the
        utterances before its Enter, from which what is said of the page goes on."""
        self.keys("ctrl+l")
        self.type(address)
        mark = len(self.said())
        self.keys("Return")
        return mark

    def tree(self, title="tabulka"):
        """The page's accessibility tree, as tree.py gives it, or None where the browser
        has no such page."""
        done = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "tree.py"), title], env=self.env,
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise RuntimeError("the accessibility tree could not be read: " + done.stderr.strip()[-300:])
        return json.loads(done.stdout)

    def close(self):
        """Ends the session's every process: those it started, and those that D-Bus and
        Orca started for it, found by its folder in their surroundings."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        mine = ("XDG_RUNTIME_DIR=" + self.env["XDG_RUNTIME_DIR"]).encode()
        for pid in (p for p in os.listdir("/proc") if p.isdigit()):
            try:
                with open("/proc/%s/environ" % pid, "rb") as surroundings:
                    if mine in surroundings.read().split(b"\0"):
                        os.kill(int(pid), signal.SIGKILL)
            except OSError:
                continue
