"""The installer's runner: the setups built for the cases, an X display of the run's own,
the prefix booted once, and every chain of cases run at once (INSTALLER_JOBS at a time, 6
unless set), each in a copy of that prefix; the summary names the failed cases."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import named_cases
import presets
from installer import (cases_boxes, cases_for_all_users, cases_for_me, cases_pages,  # noqa: F401
                       cases_start_menu, cases_suite, cases_uninstalling)
from installer.context import Context, Run, cases, chains, starts_of
from installer.expected import LOCALES, ROOT, USER
from installer.prefix import Prefix


def test_builds(work, setup, mingw):
    """The setups that the cases need beside the shipped one, made by the very makensis
    that made it, from the pieces of build/mingw, which must be the setup's: the UAC
    stand-in, which also answers the first page in a silent run (/Answer=), a build of
    Wine's full token that answers it too and waits before its copy where asked
    (TABULKA_PAUSE), and an older install's setup, whose every file differs."""
    cache = open(os.path.join(mingw, "CMakeCache.txt")).read()
    makensis = re.search(r"^MAKENSIS:[A-Z]*=(.*)$", cache, re.M).group(1)
    version = re.search(r"^project\(tabulka VERSION ([^ ]*)", open(os.path.join(ROOT, "CMakeLists.txt")).read(),
                        re.M).group(1)
    builds = {"uac": (["-DTEST_ANSWERS", "-DUAC_STANDIN"], "tabulka-launcher.exe"),
              "answering": (["-DTEST_ANSWERS", "-DTEST_PAUSE"], "tabulka-launcher.exe"),
              "old": ([], "installer-driver.exe")}
    made = {"shipped": setup}
    older = older_pieces(work, mingw)
    processes = []
    for name, (settings, launcher) in builds.items():
        made[name] = os.path.join(work, name + "-setup.exe")
        pieces = older if name == "old" else mingw
        processes.append(subprocess.Popen(
            [makensis, "-V2", "-INPUTCHARSET", "UTF8"] + settings + [
                "-DVERSION=" + version, "-DEXE=" + os.path.join(pieces, "tabulka.exe"),
                "-DLAUNCHER=" + os.path.join(mingw, launcher), "-DICON=" + os.path.join(mingw, "tabulka.ico"),
                "-DPAPERS=" + pieces, "-DOUTFILE=" + made[name], "packaging/windows/tabulka.nsi"], cwd=ROOT))
    if any(process.wait() != 0 for process in processes):
        sys.exit("installer: a test build of the setup failed")
    return made, version


def older_pieces(work, mingw):
    """The older install's tabulka.exe and papers, each unlike this one's, so that an
    upgrade that keeps any of them shows: a line more in each paper, and bytes after the
    end of the program, which Windows does not load."""
    folder = os.path.join(work, "older")
    os.makedirs(folder)
    for name, more in (("tabulka.exe", b"an older build"), ("README.txt", b"\r\nAn older README.\r\n"),
                       ("LICENSE.txt", b"\r\nAn older licence.\r\n"), ("tabulka.html", b"<!-- older -->\n"),
                       ("tabulka.cs.html", b"<!-- older -->\n")):
        with open(os.path.join(mingw, name), "rb") as source, open(os.path.join(folder, name), "wb") as out:
            out.write(source.read() + more)
    return folder


def boot(run):
    """The prefix that every case's starts from, booted once without a display, so that
    Wine shows no window of its own, and with its crash dialog off, so that a crash shows
    as a crash rather than as a limit reached."""
    env = dict(run.env, WINEPREFIX=run.template)
    env.pop("DISPLAY", None)
    subprocess.run(["wineboot", "-i"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=180)
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD",
                    "/d", "0", "/f"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)
    # Wine writes the registry when its server ends: before the copies are made.
    subprocess.run(["wineserver", "-w"], env=env, timeout=60)
    if not os.path.isdir(os.path.join(run.template, "drive_c", "users", USER)):
        sys.exit("installer: Wine made no profile for " + USER)


def run_chain(run, results, chain, line, wanted):
    """The cases of one chain in turn, in one prefix; returns the chain's lines."""
    lines, passed, prefix = [], set(), None
    for item in line:
        if item.name not in wanted:
            continue
        if item.start is None:
            if prefix:
                prefix.close()
            label = re.sub(r"[^a-z0-9]+", "-", chain.lower()).strip("-")
            prefix = item.prefix and Prefix(run, "%s-%d" % (label, len(lines)), item.dpi)
        t = Context(results, item, run, prefix, lines.append)
        if item.start is not None and (item.start not in passed or prefix is None or not prefix.alive):
            t.not_run("the case it starts from failed, %s" % item.start)
            continue
        if t.run_case(item.function, t):
            passed.add(item.name)
    if prefix:
        prefix.close()
    return lines


def main(usage):
    # Wine now and then fails to start a program where the kernel has put its loader's
    # heap at Wine's fixed shared user data: every program here runs without address
    # randomness.
    if not int(open("/proc/self/personality").read(), 16) & 0x40000:
        os.execvp("setarch", ["setarch", "-R", sys.executable] + sys.argv)
    words, listing, results_file, arguments = named_cases.arguments(usage)
    lines = chains()
    if listing:
        return cases.list()
    if len(arguments) != 1:
        sys.exit(usage)
    setup = os.path.realpath(arguments[0])
    mingw = os.path.join(ROOT, "build", "mingw")
    began = time.monotonic()
    built = subprocess.run(["cmake", "--build", mingw, "--target", "installer-driver"], cwd=ROOT,
                           stdout=subprocess.DEVNULL)
    if built.returncode != 0:
        sys.exit("installer: the driver of the installer's windows did not build")
    wanted = {name for item in cases.cases if words is None or words in item.name for name in starts_of(item.name)}
    results = named_cases.Results(results_file)
    work = tempfile.mkdtemp()
    server = None
    try:
        setups, version = test_builds(work, setup, mingw)
        unpacked, stand_in = os.path.join(work, "setup"), os.path.join(work, "uac")
        for folder, program in ((unpacked, setup), (stand_in, setups["uac"])):
            subprocess.run(["7z", "x", "-y", "-o" + folder, program], stdout=subprocess.DEVNULL, check=True)
        try:
            server, shown = named_cases.display()
        except RuntimeError as error:
            sys.exit("installer: %s" % error)
        home = os.path.join(work, "home")
        os.makedirs(os.path.join(home, "Documents"))
        wine = presets.field(presets.load(), "testPresets", "wine", "environment")
        run = Run(work=work, template=os.path.join(work, "template"), setups=setups, version=version,
                  unpacked=unpacked, stand_in=stand_in, display=shown, suite_debug=wine["WINEDEBUG"],
                  env=dict(os.environ, USER=USER, HOME=home, WINEDEBUG="-all", LC_ALL=LOCALES["en"],
                           WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"))
        boot(run)
        print("installer: booted in %.0f s, on display %s" % (time.monotonic() - began, run.display))
        jobs = int(os.environ.get("INSTALLER_JOBS", "6"))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            futures = {pool.submit(run_chain, run, results, name, line, wanted): name for name, line in lines.items()
                       if any(c.name in wanted for c in line)}
            for future in concurrent.futures.as_completed(futures):
                print("== " + futures[future])
                print("\n".join(future.result()), flush=True)
    finally:
        if server:
            server.terminate()
        shutil.rmtree(work, ignore_errors=True)
    print("installer: %.0f s" % (time.monotonic() - began))
    return results.finish("installer")
