// tabulka in a dialogue: the test types each answer only once the whole prompt it answers
// has arrived, so a prompt still held in a buffer makes the run stall and fail. At a
// terminal the C library flushes a prompt before it reads anyway; on pipes, as IDE
// consoles, wrappers and scripts start the program, only the program's own flush does.

#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tabulka::Dialogue;
using tabulka::Result;

const char* const stepPrompt = "Zadej krok od 2 do 100:";
const char* const namePrompt = "Zadej jmeno souboru bez pripony: ";
const char* const refusal = "Krok musi byt cele cislo vetsi nez 0.";

// What the program shows, and what the test then types.
struct Turn {
    std::string shown;
    std::string typed;
};

// Plays the turns until one's prompt does not arrive, then ends the input.
Result play(Dialogue& d, const std::vector<Turn>& turns)
{
    for (const Turn& turn : turns) {
        const bool arrived = d.waitFor(turn.shown);
        EXPECT_TRUE(arrived) << "waiting for \"" << turn.shown << "\"; " << d.shown();
        if (!arrived)
            break;
        d.type(turn.typed);
    }
    return d.end();
}

std::string typed(const std::vector<Turn>& turns)
{
    std::string text;
    for (const Turn& turn : turns)
        text += turn.typed;
    return text;
}

TEST(Terminal, EachPromptIsShownBeforeTheAnswerIsRead)
{
    if (!tabulka::native)
        GTEST_SKIP() << "the terminal is tried only with a program that runs directly";
    const std::vector<Turn> turns = {
        {stepPrompt, "abc\n"}, {std::string(refusal) + "\r\n" + stepPrompt, "90\n"}, {namePrompt, "tab\n"}};
    Dialogue d(Dialogue::terminal);
    const Result r = play(d, turns);
    EXPECT_EQ(r.status, 0) << d.shown();
    EXPECT_NE(r.console.find("Bude se ukladat do tab.csv"), std::string::npos) << d.shown();
    EXPECT_EQ(r.files, tabulka::run(typed(turns)).files);
}

// Why a Windows console cannot be tried here, or nothing when it can. Wine gives a program
// at a terminal such a console, in the code page of its locale.
std::string noWindowsConsole()
{
    if (!tabulka::windows)
        return "only a Windows console has a code page of its own";
    if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr)
        return "locale cs_CZ.UTF-8 is not installed here";
    std::setlocale(LC_ALL, "C");
    return "";
}

// Types keys at the Windows console of program, which Wine starts in a Czech locale. Wine
// draws the console itself, so only the first letter of the first prompt is waited for,
// once the console takes keys. Enter is a carriage return there.
Result atWindowsConsole(const std::string& program, const std::string& keys)
{
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    Dialogue d(Dialogue::terminal, program);
    unsetenv("LC_ALL");
    EXPECT_TRUE(d.waitFor("Z")) << d.shown();
    d.type(keys);
    Result r = d.end();
    EXPECT_EQ(r.status, 0) << d.shown();
    return r;
}

// A Windows console hands over a typed name in its own code page (852 in Czech), not in
// the one that fopen reads (1250): the file must still bear the name as typed.
TEST(Terminal, CzechNameTypedAtAWindowsConsole)
{
    const std::string why = noWindowsConsole();
    if (!why.empty())
        GTEST_SKIP() << why;
    const Result r = atWindowsConsole(tabulka::command, "90\rv\u00fdsledky_\u010d\r");
    const std::string table = tabulka::run("90 t\n").files.at("t.csv");
    EXPECT_EQ(r.files, (tabulka::Files{{"v\u00fdsledky_\u010d.csv", table}, {"kopie.txt", table}}));
}

// The same at a console whose code page the user has set with chcp, as Windows' UTF-8
// setting sets it too: a full name of 29 bytes; in UTF-8 (65001) a Czech letter of two
// bytes that the cut would split, and one that fits; in Japanese (932) a character of two
// bytes that the cut would split, one whose second byte could be a first one, and one whose
// second byte is a backslash. cmd finds the program by its path on Wine's drive Z:, which
// is the root of this system, and runs under the command that starts the program.
TEST(Terminal, NamesTypedAtAConsoleOfAnotherCodePage)
{
    const std::string why = noWindowsConsole();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string program(tabulka::command);
    const std::size_t from = program.find('\'') + 1;
    std::string path = "Z:" + program.substr(from, program.rfind('\'') - from);
    std::replace(path.begin(), path.end(), '/', '\\');
    const std::string a27(27, 'a');
    const std::string hyo14 = tabulka::repeated(14, "\u8868");
    const std::string go14 = tabulka::repeated(14, "\u8a9e");
    struct Case {
        const char* page;
        std::string typed;
        std::string name;
    };
    const Case cases[] = {
        {"852", a27 + "aabcd", a27 + "aa"},         {"65001", a27 + "a\u010dx", a27 + "a"},
        {"65001", a27 + "\u010dx", a27 + "\u010d"}, {"932", hyo14 + "\u8868", hyo14},
        {"932", "a" + go14 + "\u8a9e", "a" + go14}, {"932", "\u8868nul", "\u8868nul"},
    };
    const std::string table = tabulka::run("90 t\n").files.at("t.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.name);
        // cmd runs under the very command that runs the program, "setarch -R wine" say.
        const std::string chcp = program.substr(0, from - 1) + "cmd /c chcp " + std::string(c.page) +
                                 " '>nul' '&&' '" + path + "'";
        const Result r = atWindowsConsole(chcp, "90\r" + c.typed + "\r");
        EXPECT_EQ(r.files, (tabulka::Files{{c.name + ".csv", table}, {"kopie.txt", table}}));
    }
}

// Each case's console, files and status must be those of the same answers given at once,
// which the other tests check byte for byte.
TEST(Pipes, EachPromptArrivesBeforeTheAnswerIsRead)
{
    const std::string again = std::string(refusal) + std::string(tabulka::eol) + stepPrompt;
    const std::string name29(29, 'a');
    const std::vector<std::vector<Turn>> cases = {
        {{stepPrompt, "90\n"}, {namePrompt, "tab\n"}},
        // A refused word, then the step asked for again.
        {{stepPrompt, "abc\n"}, {again, "90\n"}, {namePrompt, "tab\n"}},
        // A refusal drops the rest of its line and no more: the prompt comes at once.
        {{stepPrompt, "abc 45\n"}, {again, "90 tab\n"}},
        // A full name of plain ASCII is taken without a look at what follows it.
        {{stepPrompt, "90\n"}, {namePrompt, name29}, {"Bude se ukladat do " + name29 + ".csv", ""}},
    };
    for (const auto& turns : cases) {
        SCOPED_TRACE(typed(turns));
        Dialogue d(Dialogue::pipes);
        const Result r = play(d, turns);
        const Result atOnce = tabulka::run(typed(turns));
        ASSERT_EQ(atOnce.status, 0);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, atOnce.console);
        EXPECT_EQ(r.files, atOnce.files);
    }
}

} // namespace
