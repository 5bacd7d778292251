"""tabulka and its launcher run as a person runs them: the Start menu entry's window at a
pseudo-terminal, answered at its prompts, and tabulka.exe left waiting for its answers
while a case goes on."""
import os
import pty
import re
import select
import signal
import subprocess
import termios
import time

from installer.prefix import LIMIT, Status, oom_kills


# The launcher's prompt for a key, in English and in Czech.
KEY_PROMPTS = ("Press any key", "stisknutím libovolné klávesy")


def at_console(t, program, answers, interrupt=False, no_key=False, meanwhile=None, env=None):
    """Runs a Windows program at a pseudo-terminal, as a window that a person answers:
    types each answer once its prompt has come, waits for the prompt for a key, checks
    that the window is still open a second later, calls meanwhile while it waits, if
    given, presses a key and returns the status; env is the environment (the prefix's);
    with interrupt, Ctrl+Break at the first prompt; with interrupt or no_key the launcher
    is ended by the test, since after Ctrl+Break or Ctrl+C Wine's console takes no key
    (Ctrl+C now and then, always on two cores). Returns the status and the transcript,
    without the console's escape sequences, which Wine writes between characters."""
    oom_before = oom_kills()
    pid, fd = pty.fork()
    if pid == 0:
        # Enter is a carriage return to a Windows console; the line discipline would turn
        # keys typed before the console reads them one by one into line feeds.
        settings = termios.tcgetattr(0)
        settings[0] &= ~termios.ICRNL
        termios.tcsetattr(0, termios.TCSANOW, settings)
        os.execvpe("wine", ["wine", program], env or t.prefix.env)
    seen = [b""]

    def text():
        shown = re.sub(rb"\x1b\[([0-9]*)C", lambda m: b" " * int(m.group(1) or 1), seen[0])
        return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", shown).replace(b"\r", b"").decode(errors="replace")

    def read_until(wanted, seconds=LIMIT):
        """Reads until text holds wanted, or one of the texts that a tuple gives."""
        wanted = wanted if isinstance(wanted, tuple) else (wanted,)
        end = time.monotonic() + seconds
        while not any(w in text() for w in wanted):
            ready = select.select([fd], [], [], max(0.0, end - time.monotonic()))[0]
            if not ready:
                return False
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                return False
            if not chunk:
                return False
            seen[0] += chunk
        return True

    exit = []

    def ended():
        if not exit:
            done, code = os.waitpid(pid, os.WNOHANG)
            if done:
                exit.append(Status(os.waitstatus_to_exitcode(code), oom_before))
        return bool(exit)

    def kill():
        if not ended():
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)

    try:
        for number, answer in enumerate(answers):
            prompt = "Zadej krok" if number == 0 else "Zadej jmeno"
            if not read_until(prompt):
                t.check("prompt %d came" % (number + 1), False, repr(text()))
                return None, text()
            # Wine's console takes the terminal, out of its line mode, once the program
            # reads: a Ctrl+C typed before would be the terminal's own signal, which ends
            # Wine's console with the program.
            end = time.monotonic() + 10
            while termios.tcgetattr(fd)[3] & termios.ICANON and time.monotonic() < end:
                time.sleep(0.02)
            if interrupt:
                with t.driver() as driver:
                    t.say("Ctrl+Break: " + repr(driver.interrupt("tabulka.exe", "tabulka-launcher.exe")))
            else:
                os.write(fd, answer.encode())
        if not read_until(KEY_PROMPTS):
            t.check("the prompt for a key came", False, repr(text()))
            return None, text()
        time.sleep(1)
        if not t.check("the window still open a second after the prompt for a key", not ended(),
                       repr(text()[-200:])):
            return None, text()
        if interrupt or no_key:
            return None, text()
        if meanwhile:
            meanwhile()
        # A key again every two seconds, as a person presses it again, should a loaded
        # machine have let the first come before the launcher took its leftover keys;
        # after Ctrl+C the terminal may hold keys until a line feed.
        end, pressed = time.monotonic() + LIMIT, 0
        while not ended():
            if time.monotonic() > end:
                t.check("the window closed by a key", False, repr(text()[-200:]))
                return None, text()
            if time.monotonic() > pressed + 2:
                os.write(fd, b"x" if not pressed else b"x\n")
                pressed = time.monotonic()
            time.sleep(0.05)
        return exit[0], text()
    finally:
        kill()
        try:
            while select.select([fd], [], [], 0.3)[0]:
                chunk = os.read(fd, 4096)
                if not chunk:
                    break
                seen[0] += chunk
        except OSError:
            pass
        os.close(fd)
        t.prefix.settle()


def run_tabulka(t, folder):
    """tabulka.exe of an install, started in a folder of its own and waiting for its
    answers; the caller gives them."""
    reader, writer = os.pipe()
    out = open(os.path.join(t.run.work, "running-" + t.prefix.label + ".txt"), "wb")
    os.makedirs(t.path("C:\\Work"), exist_ok=True)
    process = subprocess.Popen(["wine", folder + "\\tabulka.exe"], cwd=t.path("C:\\Work"), env=t.prefix.env,
                               stdin=reader, stdout=out, stderr=out)
    os.close(reader)
    t.prefix.wait(lambda: "tabulka.exe" in [name for _, name in t.prefix.processes(everything=True)],
                  "tabulka.exe to start", LIMIT)

    def answer():
        os.write(writer, b"90\ntab\n")
        os.close(writer)
        process.wait(LIMIT)
        out.close()
        return open(out.name, "rb").read()
    return answer
