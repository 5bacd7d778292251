"""What an install leaves, read as files: its folders, shortcuts, manifests, the
profile's Start menu and Documents, and the checks of a whole install for one user or
for all users."""
import hashlib
import os
import re
import shlex
import subprocess

from installer.expected import APP_PATHS, ENTRIES, FILES, MINE, SHELL_FOLDERS, SYSTEM, UNINSTALL, USER


def holds(folder, names):
    return os.path.isdir(folder) and sorted(os.listdir(folder)) == sorted(names)


def listing(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else "no folder"


def fields(shortcut):
    """A shortcut's target, working folder, arguments and icon. Wine stores the target's
    path in the Windows code page alone, where ř is r, while the other fields keep their
    characters: the target is given as the working folder and the target's name."""
    text = subprocess.run(["lnkinfo", shortcut], capture_output=True, text=True).stdout

    def field(name):
        match = re.search(r"^\t%s\t*: (.*)$" % name, text, re.M)
        return match.group(1) if match else ""
    target = field("Local path")
    return [field("Working directory") + "\\" + target.rsplit("\\", 1)[-1], field("Working directory"),
            field("Command line arguments"), field("Icon location")]


def sums(folder):
    return {name: hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest()
            for name in sorted(os.listdir(folder))} if os.path.isdir(folder) else {}


def changed(folder, before):
    """The names of the files in folder that differ from those that sums gave before,
    or that it gained or lost since."""
    after = sums(folder)
    return [name for name in sorted(set(before) | set(after)) if before.get(name) != after.get(name)]


def windows_words(command):
    """A Windows command line, as a shortcut or a registry value gives it, split as
    Windows splits it."""
    words = shlex.shlex(command, posix=True)
    words.whitespace_split = True
    words.escape = ""
    return list(words)


def profile(t, *parts):
    return os.path.join(t.prefix.path, "drive_c", "users", USER, *parts)


def menu_of(t, everyone=False):
    if everyone:
        return os.path.join(t.prefix.path, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu",
                            "Programs", "tabulka")
    return profile(t, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "tabulka")


def installed_for_me(t, folder=MINE, language="en"):
    """The current user's install in folder, its entries and records, nothing for all users."""
    ok = t.check("the files in %s" % folder, holds(t.path(folder), FILES), listing(t.path(folder)))
    ok = t.check("the Start menu entries", holds(menu_of(t), ENTRIES[language]), listing(menu_of(t))) and ok
    ok = t.check("Settings > Apps' record names the folder",
                 t.value("HKCU\\" + UNINSTALL, "InstallLocation") == folder,
                 t.value("HKCU\\" + UNINSTALL, "InstallLocation")) and ok
    return t.check("no all-users record", t.absent("HKLM\\" + UNINSTALL)) and ok


DOCUMENTS = "C:\\Data\\Dokumenty Jiřího"  # the user's Documents, redirected as OneDrive does


def launcher(t):
    """The program that the Start menu entry tabulka runs."""
    return fields(os.path.join(menu_of(t), "tabulka.lnk"))[0]


def documents_at(t, folder):
    t.prefix.wine_quiet(["reg", "add", SHELL_FOLDERS, "/v", "Personal", "/t", "REG_EXPAND_SZ", "/d", folder, "/f"])


def for_all(t, folder):
    """Installed for all users in folder, its entries and records; nothing for the user."""
    ok = t.check("the files in %s" % folder, holds(t.path(folder), FILES), listing(t.path(folder)))
    ok = t.check("the all-users entries", holds(menu_of(t, True), ENTRIES["en"]), listing(menu_of(t, True))) and ok
    ok = t.check("the all-users records name %s" % folder,
                 t.value("HKLM\\" + UNINSTALL, "InstallLocation") == folder and
                 t.value("HKLM\\" + APP_PATHS) == folder + "\\tabulka-launcher.exe",
                 (t.value("HKLM\\" + UNINSTALL, "InstallLocation"), t.value("HKLM\\" + APP_PATHS))) and ok
    return t.check("nothing for the current user", t.absent("HKCU\\" + UNINSTALL) and
                   not os.path.exists(t.path(MINE)) and not os.path.exists(menu_of(t))) and ok


# Where the UAC stand-in records what the installer asks Windows for, a line each.
UAC_LOG = {"TABULKA_UAC_LOG": "C:\\uac.log"}


def asked_of(t):
    """What the UAC stand-in recorded, in turn, and the record gone for the next run."""
    path = t.path(UAC_LOG["TABULKA_UAC_LOG"])
    if not os.path.exists(path):
        return []
    asked = open(path, "rb").read().decode().split("\r\n")[:-1]
    os.remove(path)
    return asked


def remains(t, folders=(), menus=(), keys=()):
    """What is still there of an install: each folder that exists, with what it holds,
    each Start menu folder and each registry key."""
    found = ["%s holds %s" % (f, listing(t.path(f))) for f in folders if os.path.exists(t.path(f))]
    return found + [m for m in menus if os.path.exists(m)] + [k for k in keys if not t.absent(k)]


def none_left(t):
    left = remains(t, (SYSTEM, "C:\\Apps\\tabulka", MINE), (menu_of(t, True), menu_of(t)),
                   ("HKLM\\" + UNINSTALL, "HKLM\\" + APP_PATHS, "HKCU\\" + UNINSTALL))
    return t.check("nothing installed or recorded, for anyone", left == [], repr(left))
