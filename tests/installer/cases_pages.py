"""The installer's pages as a person sees them, by mouse and by keyboard, in English and
Czech, for the current user and for all users under UAC."""
from installer.context import case
from installer.expected import IDCANCEL, KEY_WORDS, MINE, NEXT, STATUS_OTHER_MODE, SYSTEM, TEXTS, UNINSTALL
from installer.installs import for_all, installed_for_me, none_left, remains
from installer.screens import box_case, check_mode_page, choose, installer_windows, interactive, page_of, \
    press
from installer.windows import describe


@case("the pages in English for the current user, by mouse: words, choices, folder, buttons", chain="pages, English")
def pages_english(t):
    interactive(t, "en", "current")
    installed_for_me(t)


@case("the pages in Czech for the current user, with /D=: words, choices that fit, the folder given, buttons",
      chain="pages, Czech")
def pages_czech(t):
    interactive(t, "cs", "current", given="C:\\Apps\\tabulka-jen-pro-mě")
    installed_for_me(t, "C:\\Apps\\tabulka-jen-pro-mě", language="cs")


@case("the pages by keyboard: Tab to the choices, the arrow keys between them, Enter, Space", chain="pages by keyboard")
def pages_keyboard(t):
    interactive(t, "en", "current", keyboard=True)
    installed_for_me(t)


@case("the first page cancelled by Esc: status 1, nothing installed", chain="pages by keyboard, Esc")
def escape(t):
    process = t.setup(wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, "en", TEXTS["en"]["mode"])
        driver.key(first, "escape")
        status = t.prefix.finish(process, "the setup")
        t.check("status 1", status == 1, status)
    left = remains(t, (MINE,), (), ("HKCU\\" + UNINSTALL,))
    t.check("nothing installed", left == [], repr(left))


@case("for all users under UAC, by the pages: the first page once, in the first copy; one window at a time",
      chain="pages for all users under UAC")
def pages_all(t):
    interactive(t, "en", "all", setup="uac")
    for_all(t, SYSTEM)


@case("for all users under UAC in Czech, cancelled in the window of the copy with rights: status 1",
      chain="pages for all users under UAC, cancelled")
def cancel_elevated(t):
    process = t.setup(setup="uac", language="cs", wait=False)
    with t.driver() as driver:
        first = page_of(t, driver, "cs", TEXTS["cs"]["mode"])
        check_mode_page(t, first, "cs", "current")
        choose(t, driver, first, "cs", "all")
        press(t, driver, first, NEXT)
        folder = page_of(t, driver, "cs", KEY_WORDS["cs"]["folder"])
        t.check("the folder page of the copy with rights, the first copy's window hidden",
                folder.pid != first.pid and len(installer_windows(driver)) == 1, describe(installer_windows(driver)))
        press(t, driver, folder, IDCANCEL)
        status = t.prefix.finish(process, "the setup")
        t.check("status 1", status == 1, status)
    none_left(t)


def scaled(dpi):
    """The pages and a box at a screen of dpi, as Windows scaled to dpi / 96 has it."""
    @case("at %d DPI: the pages in English and in Czech, and the other mode's box in both, each choice and "
          "button within its control" % dpi, chain="pages at %d DPI" % dpi, dpi=dpi)
    def pages_scaled(t):
        interactive(t, "en", "current")
        installed_for_me(t)
        interactive(t, "cs", "current")
        for language in ("en", "cs"):
            box_case(t, language, TEXTS[language]["has current"],
                     lambda: t.setup("/AllUsers", language=language, wait=False), STATUS_OTHER_MODE)
    return pages_scaled


pages_at_144 = scaled(144)
pages_at_192 = scaled(192)
