"""The windows on a prefix's display, read and driven by tests/installer/driver.cpp, a
Windows program of the checker's own built with the mingw preset, which answers a command
a line: posted messages, not X keys, so that nothing crosses between chains on the one
display."""
import os
import select
import subprocess
import time

from installer.expected import ROOT

PROGRAM = os.path.join(ROOT, "build", "mingw", "installer-driver.exe")


class Window:
    def __init__(self, handle, pid, kind, title):
        self.handle, self.pid, self.kind, self.title, self.controls = handle, pid, kind, title, []

    def shown(self):
        """The visible controls with text, as (class, id, text)."""
        return [(c["class"], c["id"], c["text"]) for c in self.controls if c["visible"] and c["text"]
                and not (c["class"] == "Static" and c["id"] == 1039)]

    def buttons(self):
        return [c for c in self.controls if c["class"] == "Button" and c["visible"] and c["enabled"]]

    def button(self, number):
        return next((c for c in self.controls if c["class"] == "Button" and c["id"] == number and c["visible"]), None)

    def texts(self):
        return [text for _, _, text in self.shown()]


def describe(windows):
    if isinstance(windows, str):
        return windows
    if not windows:
        return "no window"
    return "; ".join("%r %s" % (w.title, w.texts()[:12]) for w in windows)


class Driver:
    """tests/installer-driver.exe in a prefix, which answers a command a line."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.process = subprocess.Popen(["wine", PROGRAM], env=prefix.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.read = b""

    def ask(self, command):
        """The driver's answer to a command, its lines up to the line "."."""
        self.process.stdin.write((command + "\n").encode())
        end = time.monotonic() + 10
        while b"\n.\n" not in b"\n" + self.read:
            if not select.select([self.process.stdout], [], [], max(0, end - time.monotonic()))[0]:
                raise TimeoutError("the driver did not answer %s in 10 s" % command)
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError("the driver ended")
            self.read += chunk
        answer, self.read = (b"\n" + self.read).split(b"\n.\n", 1)
        return answer.decode()[1:].split("\n") if answer else []

    def windows(self, quit=False):
        found = []
        for line in self.ask("windows"):
            fields = line.split("\t")
            if fields[0] == "window":
                found.append(Window(int(fields[1]), int(fields[2]), fields[3], fields[4]))
            elif fields[0] == "control" and found:
                found[-1].controls.append({
                    "handle": int(fields[1]), "class": fields[2], "id": int(fields[3]), "visible": fields[4] == "1",
                    "enabled": fields[5] == "1", "checked": fields[6] == "1", "width": int(fields[7]),
                    "room": int(fields[8]), "text": fields[9]})
        if quit:
            self.close()
        return [w for w in found if w.kind == "#32770"]

    def click(self, control):
        return self.ask("click %d" % control["handle"]) == ["clicked"]

    def key(self, window, key):
        return self.ask("key %d %s" % (window.handle, key)) == ["pressed"]

    def focus(self, window):
        return int(self.ask("focus %d" % window.handle)[0])

    def interrupt(self, *names):
        return self.ask("break " + " ".join(names))

    def hold(self, path):
        """The file at a Windows path held open until the driver is closed."""
        return self.ask("hold " + path) == ["held"]

    def close(self):
        try:
            self.process.stdin.close()
            self.process.wait(5)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
