"""The Wine prefixes that the cases run in: each chain's copy of the prefix booted once,
with a Wine server kept running for it, and every run of a Windows program there limited
to LIMIT seconds. A run past its limit, or a window or program that does not come, ends
the whole prefix: the chain's later cases are not run."""
import os
import re
import shutil
import signal
import subprocess

import named_cases
from installer.windows import Driver, describe

LIMIT = 30  # seconds for each run of a Windows program
# Wine's own programs that a running prefix keeps, which are none of the installer's.
SERVICES = {"services.exe", "winedevice.exe", "plugplay.exe", "svchost.exe", "rpcss.exe", "explorer.exe",
            "conhost.exe", "wineboot.exe", "tabulka.exe", "tabulka-launcher.exe", "installer-driver.exe"}


def oom_kills():
    """How many processes the kernel's out-of-memory killer has ended since the machine
    started, or None where it does not say."""
    try:
        with open("/proc/vmstat") as text:
            return next(int(line.split()[1]) for line in text if line.startswith("oom_kill "))
    except (OSError, StopIteration, ValueError):
        return None


class Status(int):
    """A program's exit status as it reads in a check: "status 6", or the signal that
    ended it ("ended by SIGKILL"), and where the kernel's out-of-memory killer ended any
    process while it ran, that too."""

    def __new__(cls, code, oom_before=None):
        status = super().__new__(cls, code)
        after = oom_kills() if code < 0 and oom_before is not None else None
        status.oom = after - oom_before if after is not None else 0
        return status

    def __str__(self):
        if self >= 0:
            return "status %d" % self
        try:
            name = signal.Signals(-self).name
        except ValueError:
            name = "signal %d" % -self
        said = "ended by %s" % name
        if self.oom:
            said += ", while the kernel's out-of-memory killer ended %d process%s" % (
                self.oom, "" if self.oom == 1 else "es")
        return said

    __repr__ = __str__


class Prefix:
    """A copy of the booted prefix, with a Wine server kept running for it; its screen
    at dpi dots an inch, as Windows scaled to dpi / 96 gives it."""

    def __init__(self, run, label, dpi=96):
        self.label, self.dpi = label, dpi
        self.path = os.path.join(run.work, "prefix-" + label)
        subprocess.run(["cp", "-a", run.template, self.path], check=True)
        self.env = dict(run.env, WINEPREFIX=self.path, DISPLAY=run.display)
        self.alive = True
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        # Wine's services start with the first program and inherit its output: they are
        # started here, with none, so that no later program's output waits for them.
        subprocess.run(["wine", "wineboot"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        self.keys = {}
        if dpi != 96:
            # Each Windows program reads the screen's scale as it starts.
            self.wine_quiet(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                             "/d", str(dpi), "/f"])

    def unix(self, windows):
        drive, rest = windows[0].lower(), windows[2:].replace("\\", "/").lstrip("/")
        return os.path.join(self.path, "drive_" + drive, rest)

    def processes(self, everything=False):
        """The Windows programs of this prefix that run, by name, less Wine's own and the
        programs of tabulka, unless everything."""
        found = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as text:
                    if ("WINEPREFIX=" + self.path).encode() not in text.read().split(b"\0"):
                        continue
                with open("/proc/%s/cmdline" % pid, "rb") as text:
                    words = [w.decode(errors="replace") for w in text.read().split(b"\0") if w]
            except OSError:
                continue
            # A program that Wine is still starting shows as its loader, the program after it.
            names = [w.replace("\\", "/").rsplit("/", 1)[-1].lower() for w in words]
            name = next((n for n in names if n.endswith(".exe")), names[0] if names else "")
            if name.startswith("wineserver") or not (name.endswith(".exe") or name.startswith("wine")):
                continue
            if everything or name not in SERVICES:
                found.append((int(pid), name))
        return found

    def settle(self):
        """Waits for the setup's own copies, which go on after the program started ends."""
        self.wait(lambda: not self.processes(), "the installer's copies to end", LIMIT,
                  lambda: "%s still ran" % [name for _, name in self.processes()])

    def wine(self, arguments, folder=None, env=None, what=None, wait=True):
        # Whatever runs may change the registry: what was read of it is read again.
        self.keys = {}
        process = subprocess.Popen(["wine"] + arguments, cwd=folder and self.unix(folder),
                                   env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        process.oom_before = oom_kills()
        if not wait:
            return process
        return self.finish(process, what or os.path.basename(arguments[0]))

    def finish(self, process, what, settle=True):
        """The status of a program that wine() started, as a Status, once its copies have
        ended too, unless settle is False."""
        try:
            status = Status(process.wait(LIMIT), getattr(process, "oom_before", None))
        except subprocess.TimeoutExpired:
            self.stop("%s to end" % what, LIMIT, "it did not end")
        if settle:
            self.settle()
        return status

    def wine_quiet(self, arguments):
        self.keys = {}
        return subprocess.run(["wine"] + arguments, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=LIMIT).returncode

    def values(self, key):
        """A registry key's values, from reg's export of it, which keeps every character;
        the default value under None, a number as 0x and its hexadecimal digits."""
        if key in self.keys:
            return self.keys[key]
        export = os.path.join(self.path, "drive_c", "key.reg")
        if os.path.exists(export):
            os.remove(export)
        self.wine_quiet(["reg", "export", key, "C:\\key.reg", "/y"])
        found = {}
        if os.path.exists(export):
            text = open(export, "rb").read().decode("utf-16").replace("\r", "")
            for line in text.split("\n"):
                match = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
                if not match:
                    continue
                name = None if match.group(1) == "@" else re.sub(r"\\(.)", r"\1", match.group(2))
                data = match.group(3)
                if data.startswith('"'):
                    data = re.sub(r"\\(.)", r"\1", data[1:-1])
                elif data.startswith("dword:"):
                    data = "0x%x" % int(data[6:], 16)
                found[name] = data
        self.keys[key] = found
        return found

    def windows(self):
        """The windows on screen, read by the driver: a list of (title, class, controls)."""
        try:
            return Driver(self).windows(quit=True)
        except Exception as error:  # the prefix may be past answering
            return "the windows could not be read: %s" % error

    def wait(self, condition, what, seconds, found=None, every=0.05):
        """condition's first true value; past seconds the prefix is ended."""
        try:
            return named_cases.wait(condition, what, seconds, every, found)
        except named_cases.Limit as limit:
            self.stop(limit.what, limit.seconds, limit.found)

    def stop(self, what, seconds, found):
        """Ends the prefix, its every program, and the case, with what was on screen: a
        run past its limit, or a window or program that did not come."""
        shown = self.windows()
        subprocess.run(["wineserver", "-k"], env=self.env)
        self.alive = False
        raise named_cases.Limit(what, seconds, "%s; on screen: %s" % (found, describe(shown)))

    def close(self):
        if self.alive:
            subprocess.run(["wineserver", "-k"], env=self.env)
        shutil.rmtree(self.path, ignore_errors=True)
