"""The cases of the setup's own files, and the whole suite against the installed
tabulka.exe."""
import fcntl
import os
import subprocess

import manifest
from installer.context import case
from installer.expected import FILES, MINE, ROOT


@case("the manifests: asInvoker for the setup and its uninstaller; the test builds of the setup's NSIS",
      prefix=False)
def manifests(t):
    setup = t.run.setups["shipped"]
    unpacked = t.run.unpacked
    said = {program: manifest.read(program) for program in (setup, os.path.join(unpacked, "uninstall.exe"))}
    for program, fields in said.items():
        name = os.path.basename(program)
        t.check("%s asks for asInvoker" % name, fields["level"] == "asInvoker", fields["level"])
        t.check("%s is DPI-aware, drawn at a scaled screen's own scale" % name, fields["dpiAware"] == "true",
                fields["dpiAware"])
    nsis = said[setup]["description"]
    for name in ("uac", "answering", "old"):
        t.check("the %s test build made by the setup's NSIS, %s" % (name, nsis),
                manifest.read(t.run.setups[name])["description"] == nsis)
    for name in FILES:
        if name != "uninstall.exe":
            same = open(os.path.join(unpacked, name), "rb").read() == open(
                os.path.join(t.run.stand_in, name), "rb").read()
            t.check("the UAC stand-in's %s the setup's" % name, same)
    for program in (os.path.join(unpacked, "tabulka.exe"), setup):
        icons = subprocess.run(["wrestool", "-l", "--type=group_icon", program], capture_output=True, text=True)
        t.check("an icon in %s" % os.path.basename(program), "group_icon" in icons.stdout)


@case("the whole suite against the installed tabulka.exe", chain="the suite")
def suite(t):
    t.status("installed", t.setup("/S"), 0)
    program = os.path.join(t.path(MINE), "tabulka.exe")
    build = os.path.join(ROOT, "build", "suite-installer")
    # The suite's own check that Wine starts waits on a Wine server kept running.
    subprocess.run(["wineserver", "-k"], env=t.prefix.env)
    t.prefix.alive = False
    # One build of the suite in the tree, configured for this run's program: two
    # checkers at once in one tree take turns at it.
    os.makedirs(os.path.dirname(build), exist_ok=True)
    with open(build + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        run_suite(t, build, program)


def run_suite(t, build, program):
    configured = subprocess.run(["cmake", "--preset", "wine", "-B", build,
                                 "-DTABULKA_COMMAND=setarch -R wine '%s'" % program], cwd=ROOT, env=t.prefix.env,
                                capture_output=True, text=True)
    built = configured.returncode == 0 and subprocess.run(
        ["cmake", "--build", build, "-j", str(os.cpu_count())], cwd=ROOT, capture_output=True).returncode == 0
    t.check("the suite built", built, configured.stderr[-300:])
    if built:
        ran = subprocess.run(["ctest", "--test-dir", build, "--output-on-failure", "--no-tests=error"], cwd=ROOT,
                             env=dict(t.prefix.env, WINEDEBUG=t.run.suite_debug), capture_output=True,
                             text=True, errors="replace")
        t.say(ran.stdout.strip().splitlines()[-1] if ran.stdout.strip() else "ctest printed nothing")
        t.check("every test passed", ran.returncode == 0, ran.stdout[-2000:])
