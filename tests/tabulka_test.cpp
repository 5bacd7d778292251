// tabulka as its users meet it: each case runs the program in a fresh directory, feeds
// its standard input, and compares the console bytes, the files left in the directory
// and the exit status.

#include "run.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using tabulka::dotted;
using tabulka::Files;
using tabulka::lf;
using tabulka::native;
using tabulka::nl;
using tabulka::records;
using tabulka::repeated;
using tabulka::Result;
using tabulka::run;

const char* const table90 = "    0;    0,0000;         -;\n"
                            "   90;    1,0000;    4,4998;\n"
                            "  180;    0,0000;    5,1930;\n"
                            "  270;   -1,0000;    5,5984;\n"
                            "  360;   -0,0000;    5,8861;\n";

std::string header(const std::string& file)
{
    return "Zadej krok od 2 do 100:\nZadej jmeno souboru bez pripony: \nBude se ukladat do " + file + "\n";
}

// A complete run: the records with full stops, then as stored, with commas; the table
// file and its copy hold the same bytes. Every message goes to standard output, so
// nothing ever goes to standard error.
void expectComplete(const Result& r, const std::string& file, const std::string& table)
{
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, nl(header(file) + dotted(table) + table));
    EXPECT_EQ(r.files, (Files{{file, nl(table)}, {"kopie.txt", nl(table)}}));
    EXPECT_EQ(r.errors, "");
}

TEST(Run, Step90IsTheReferenceTable)
{
    expectComplete(run("90\ntab\n"), "tab.csv", table90);
}

// Ways of typing step 90 and the name tab that must all give the same run.
TEST(Run, StepAndNameAsWords)
{
    for (const char* input :
         {"90 tab\n", "+90\ntab\n", "090\ttab", "  90  \n\n  tab  rest of line\n", "90\r\ntab\r\n"}) {
        SCOPED_TRACE(input);
        expectComplete(run(input), "tab.csv", table90);
    }
}

// The row count follows 360 / step + 1; the last angle is the largest multiple of the
// step not above 360.
TEST(Run, RowsFollowTheStep)
{
    struct Case {
        const char* step;
        size_t count;
        const char* last;
    };
    // clang-format off
    const Case cases[] = {
        {"7", 52, "  357;   -0,0523;    5,8777;"},
        {"1", 361, "  360;   -0,0000;    5,8861;"},
        {"360", 2, "  360;   -0,0000;    5,8861;"},
        {"361", 1, "    0;    0,0000;         -;"},
        {"500", 1, "    0;    0,0000;         -;"},
        {"2147483647", 1, "    0;    0,0000;         -;"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const Result r = run(std::string(c.step) + " t\n");
        const std::string file = r.files.count("t.csv") ? r.files.at("t.csv") : "";
        const auto rows = records(file);
        ASSERT_EQ(rows.size(), c.count);
        EXPECT_EQ(rows.front(), "    0;    0,0000;         -;");
        EXPECT_EQ(rows.back(), c.last);
        for (const std::string& row : rows)
            EXPECT_EQ(row.size(), 28U) << row;
        expectComplete(r, "t.csv", lf(file));
    }
}

TEST(Run, Step1Fields)
{
    const auto rows = records(run("1 t\n").files["t.csv"]);
    ASSERT_EQ(rows.size(), 361U);
    EXPECT_EQ(rows[1], "    1;    0,0175;    0,0000;");
    EXPECT_EQ(rows[45], "   45;    0,7071;    3,8067;");
    EXPECT_EQ(rows[180], "  180;    0,0000;    5,1930;");
}

// A name is cut after 29 characters; the rest of the word is left unread.
TEST(Run, LongNameIsCut)
{
    const std::string name29 = "abcdefghijklmnopqrstuvwxyz012";
    expectComplete(run("90 " + name29 + "3456789\n"), name29 + ".csv", table90);
}

// Where names are UTF-8, the cut after 29 bytes drops the part of a character that it
// would leave, so the name stays valid; a name whose last character fits is kept whole.
// Each kind of first byte of Unicode's table of well-formed sequences, at the bounds of
// its own range and of its second byte's, is cut after each of its bytes, and kept whole
// before a byte that continues nothing.
TEST(Run, CutNeverSplitsACharacter)
{
    if (tabulka::windows)
        GTEST_SKIP() << "names from a pipe are in the Windows code page of one byte a character here; "
                        "the Windows cuts are tried at consoles and in a Japanese locale";
    // clang-format off
    const std::string characters[] = {
        "\xC2\x80", "\xDF\xBF",                                          // U+0080, U+07FF
        "\xE0\xA0\x80", "\xE0\xBF\xBF", "\xE1\x80\x80", "\xEC\xBF\xBF",  // U+0800, U+0FFF, U+1000, U+CFFF
        "\xED\x80\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",  // U+D000, U+D7FF, U+E000, U+FFFF
        "\xF0\x90\x80\x80", "\xF0\xBF\xBF\xBF",                          // U+10000, U+3FFFF
        "\xF1\x80\x80\x80", "\xF3\xBF\xBF\xBF",                          // U+40000, U+FFFFF
        "\xF4\x80\x80\x80", "\xF4\x8F\xBF\xBF",                          // U+100000, U+10FFFF
        "\u010d", "\u20ac",
    };
    // clang-format on
    for (const std::string& character : characters) {
        for (size_t kept = 1; kept <= character.size(); ++kept) {
            const std::string before(29 - kept, 'a');
            const bool whole = kept == character.size();
            SCOPED_TRACE(testing::PrintToString(character) + ", " + std::to_string(kept) + " kept");
            const std::string name = whole ? before + character : before;
            const std::string word = before + character;
            expectComplete(run("90 " + word +
                               "\x80"
                               "b\n"),
                           name + ".csv", table90);
        }
    }
    const std::string czech =
        "\u011b\u0161\u010d\u0159\u017e\u00fd\u00e1\u00ed\u00e9\u016f\u00fa\u0165\u010f\u0148";
    expectComplete(run("90 " + czech + "\u00f3\n"), czech + ".csv", table90);
}

// A name that is no UTF-8 where it is cut is no cut character: its 29 bytes are kept as
// they are, whatever byte comes next.
TEST(Run, CutKeepsBytesThatAreNoCharacter)
{
    if (tabulka::windows)
        GTEST_SKIP() << "Windows names are read in a code page, where these bytes open nothing";
    if (tabulka::utf8Names)
        GTEST_SKIP() << "file names here are strings of UTF-8, which these bytes cannot be";
    const std::string a27(27, 'a');
    const std::string a28(28, 'a');
    // clang-format off
    const std::string typed[] = {
        a28 + "\x80\x80",                                    // a continuation of nothing
        std::string(26, 'a') + "\xC4\x8D\x80\x80",             // ... after a whole character
        a27 + "\xC4\x8D\x80", a27 + "\xC4\x8D\xBF",
        a28 + "\xC4" + "b", a27 + "\xE2\x82" "b",              // a first byte that nothing continues
        a28 + "\xC4\xC4", a27 + "\xE2\x82\xE2",
        a28 + "\xC0\x80", a28 + "\xC1\xBF", a28 + "\xF5\x80", a28 + "\xFF\x80", // never a first byte
        a28 + "\xE0\x9F", a27 + "\xE0\x9F\x80",              // second bytes out of their range
        a28 + "\xED\xA0", a27 + "\xED\xBF\x80",
        a28 + "\xF0\x8F", a27 + "\xF0\x80\x80",
        a28 + "\xF4\x90", std::string(26, 'a') + "\xF4\xBF\x80\x80",
    };
    // clang-format on
    for (const std::string& word : typed) {
        SCOPED_TRACE(testing::PrintToString(word));
        expectComplete(run("90 " + word + "\n"), word.substr(0, 29) + ".csv", table90);
    }
}

// Windows takes these names for devices, even with an extension, after a drive (z: is the
// drive of the run's directory under Wine) or a folder of either slash, and in their
// superscript forms (here in code page 1252, the Windows code page of en_US): the table
// file cannot be opened. The folder sub exists, so a refusal there is no missing folder.
// Elsewhere, and for names that only look like a device, they are files.
TEST(Run, DeviceNames)
{
    const std::string setup = tabulka::windows ? "export LC_ALL=en_US.UTF-8; mkdir sub" : "";
    // clang-format off
    for (const char* name : {"nul", "NUL", "aux", "con", "Con", "prn", "com1", "COM9", "lpt1", "lpt9",
                             "nul.txt", "aux..", "CON:", "c:nul", "C:AUX.txt", "z:con", "z:LPT3.x",
                             "COM\xB9", "com\xB2", "LPT\xB3", "lpt\xB9.x", "sub\\nul", "sub/con.txt",
                             "z:sub\\PRN", "sub\\lpt2", "sub/COM\xB3"}) {
        // clang-format on
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        const std::string file = std::string(name) + ".csv";
        const Result r = run(std::string("90 ") + name + "\n", setup);
        if (!tabulka::windows) {
            // A superscript of code page 1252 is no UTF-8, which some file names must be.
            const bool bytesKept =
                !tabulka::utf8Names || file.find_first_of("\xB2\xB3\xB9") == std::string::npos;
            if (file.find('/') == std::string::npos && bytesKept)
                expectComplete(r, file, table90);
            continue;
        }
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.console, nl(header(file)) + "Soubor " + file + " nelze otevrit");
        EXPECT_EQ(r.files, (Files{{"sub", "<dir>"}}));
    }
    for (const char* name : {"nula", "com", "com0", "com10", "lpt", "lpt10", "console", "auxx", "n.ul",
                             "tab1", "rok2", "cox", "nux", "cop1", "lpx9"}) {
        SCOPED_TRACE(name);
        expectComplete(run(std::string("90 ") + name + "\n"), std::string(name) + ".csv", table90);
    }
    if (tabulka::windows) {
        const Result r = run("90 z:tab1\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, nl(header("z:tab1.csv") + dotted(table90) + table90));
        EXPECT_EQ(r.files, (Files{{"tab1.csv", nl(table90)}, {"kopie.txt", nl(table90)}}));
    }
}

// A Windows program reads a name from a pipe in the Windows code page, which is 932 in a
// Japanese locale: two bytes a character for the most of them, the second of which may be
// a backslash (表 is 95 5C) or a byte that could be a first one (語 is 8C EA). The file bears
// the characters, and the cut after 29 bytes keeps whole characters, which are counted
// from the first byte; bytes that are no character there open nothing.
TEST(Run, NamesInADoubleByteCodePage)
{
    if (!tabulka::windows)
        GTEST_SKIP() << "only Windows reads a name in a code page";
    const std::string hyo = "\x95\x5C"; // 表
    const std::string go = "\x8C\xEA";  // 語, whose second byte could be a first one
    const std::string hyo14 = repeated(14, hyo);
    const std::string go14 = repeated(14, go);
    struct Case {
        std::string typed;
        std::string announced;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {hyo + "nul", hyo + "nul", "\u8868nul"},
        {hyo14 + hyo, hyo14, repeated(14, "\u8868")},
        {go14 + go, go14, repeated(14, "\u8a9e")},
        {"a" + go14 + go, "a" + go14, "a" + repeated(14, "\u8a9e")},
        {repeated(13, hyo) + "ab" + hyo, repeated(13, hyo) + "ab", repeated(13, "\u8868") + "ab"},
    };
    // clang-format on
    const std::string setup = "export LC_ALL=ja_JP.UTF-8";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Result r = run("90 " + c.typed + "\n", setup);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, nl(header(c.announced + ".csv") + dotted(table90) + table90));
        EXPECT_EQ(r.files, (Files{{c.file + ".csv", nl(table90)}, {"kopie.txt", nl(table90)}}));
    }
    const Result r = run("90 tab\x81\n", setup);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.console, nl(header("tab\x81.csv")) + "Soubor tab\x81.csv nelze otevrit");
    EXPECT_EQ(r.files, Files{});
}

// Existing files are replaced, whatever their length; kopie.txt whatever the table is called.
TEST(Run, ExistingFilesAreReplaced)
{
    const Result r = run("90 tab\n", "printf '%20000s' '' | tr ' ' x | tee tab.csv > kopie.txt");
    expectComplete(r, "tab.csv", table90);

    const Result other =
        run("90 jina\n", "printf 'stara tabulka\\n' > tab.csv; printf '%20000s' '' > kopie.txt");
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.files,
              (Files{{"tab.csv", "stara tabulka\n"}, {"jina.csv", nl(table90)}, {"kopie.txt", nl(table90)}}));
}

// A word that is not a whole number above 0 is refused, the rest of its line dropped,
// and the step asked for again: here 45 must never be taken.
TEST(Step, BadWordIsRefusedAndAskedAgain)
{
    const std::string refused = "Zadej krok od 2 do 100:\nKrok musi byt cele cislo vetsi nez 0.\n";
    // clang-format off
    const std::string words[] = {"abc", "0", "-0", "-5", "-90", "9.5", "12abc", "+", "-", "++90", "90+",
                                   "2147483648", "99999999999", "4294967386", std::string(100000, '9'),
                                   std::string(100000, 'x')};
    // clang-format on
    const std::string console = nl(refused + header("tab.csv") + dotted(table90) + table90);
    for (const std::string& word : words) {
        SCOPED_TRACE(word.substr(0, 20));
        const Result r = run(word + " 45\n90 tab\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.console, console);
        EXPECT_EQ(r.files, (Files{{"tab.csv", nl(table90)}, {"kopie.txt", nl(table90)}}));
    }
}

// A refused word that ends its line drops nothing more: the next line is the next answer.
TEST(Step, RefusalAtLineEndKeepsNextLine)
{
    const Result r = run("0\nabc\n90 tab\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, nl("Zadej krok od 2 do 100:\nKrok musi byt cele cislo vetsi nez 0.\n"
                            "Zadej krok od 2 do 100:\nKrok musi byt cele cislo vetsi nez 0.\n" +
                            header("tab.csv") + dotted(table90) + table90));
}

// Input that ends before an answer: a message, status 1, and no file made.
TEST(Input, EndsBeforeAnAnswer)
{
    const std::string step = "Zadej krok od 2 do 100:\n";
    const std::string noStep = "Nebyl zadan krok.\n";
    const std::string noName = "Zadej jmeno souboru bez pripony: \nNebylo zadano jmeno souboru.\n";
    struct Case {
        std::string input;
        std::string console;
    };
    const Case cases[] = {
        {"", step + noStep},
        {" \n\t\n", step + noStep},
        {"abc", step + "Krok musi byt cele cislo vetsi nez 0.\n" + step + noStep},
        {"abc def\n", step + "Krok musi byt cele cislo vetsi nez 0.\n" + step + noStep},
        {"90", step + noName},
        {"90 \n \n", step + noName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const Result r = run(c.input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console, nl(c.console));
        EXPECT_EQ(r.files, Files{});
        EXPECT_EQ(r.errors, "");
    }
}

// A failed open or close: the message without a line end, status -1 (255 to the shell),
// nothing retried, and the table file complete when only the copy fails.
TEST(Files, FailedOpenOrClose)
{
    const std::string table1 = lf(run("1 t\n").files["t.csv"]);
    ASSERT_EQ(records(nl(table1)).size(), 361U);
    struct Case {
        const char* step;
        std::string setup;
        bool needsNative;
        std::string console;
        Files files;
    };
    const std::string big = nl(table1);
    const std::string small = nl(table90);
    // clang-format off
    const Case cases[] = {
        {"90", "mkdir t.csv", false,
         "Soubor t.csv nelze otevrit",
         {{"t.csv", "<dir>"}}},
        {"90", "mkdir kopie.txt", false,
         dotted(table90) + "Soubor kopie.txt nelze otevrit",
         {{"t.csv", small}, {"kopie.txt", "<dir>"}}},
        {"90", "ln -s /dev/full t.csv", true,
         dotted(table90) + "Soubor t.csv nelze uzavrit",
         {{"t.csv", "<link>"}}},
        {"1", "ln -s /dev/full t.csv", true,
         dotted(table1) + "Soubor t.csv nelze uzavrit",
         {{"t.csv", "<link>"}}},
        {"90", "ln -s /dev/full kopie.txt", true,
         dotted(table90) + table90 + "Soubor kopie.txt nelze uzavrit",
         {{"t.csv", small}, {"kopie.txt", "<link>"}}},
        {"1", "ln -s /dev/full kopie.txt", true,
         dotted(table1) + table1 + "Soubor kopie.txt nelze uzavrit",
         {{"t.csv", big}, {"kopie.txt", "<link>"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + ": " + c.setup);
        if (c.needsNative && !native)
            continue;
        const Result r = run(std::string(c.step) + " t\n", c.setup);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.console, nl(header("t.csv") + c.console));
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.errors, "");
    }
}

// A table file cut short by the file size limit must not pass as written.
TEST(Files, FileSizeLimit)
{
    if (!native)
        GTEST_SKIP() << "a file size limit is set only for a program that runs directly";
    const std::string table1 = lf(run("1 t\n").files["t.csv"]);
    const Result r = run("1 t\n", "trap '' XFSZ; ulimit -f 1");
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.console, nl(header("t.csv") + dotted(table1)) + "Soubor t.csv nelze uzavrit");
    ASSERT_EQ(r.files.size(), 1U);
    EXPECT_LT(r.files.at("t.csv").size(), table1.size());
}

// A failed allocation ends the run with a message and status 1, before any file is made.
// At step 7 the table is a spine of 52 row pointers (416 bytes) and rows of 3 doubles.
TEST(Memory, FailedAllocation)
{
    const std::string preload = TABULKA_MALLOC_FAILS;
    if (preload.empty())
        GTEST_SKIP() << "malloc is replaced only in a dynamic program that runs directly, unsanitized; "
                        "Faults.MemoryRunsOutWhileTheTableIsMade makes the allocations of the others fail";
    for (const char* size : {"416", "24"}) {
        SCOPED_TRACE(size);
        const Result r = run("7 t\n", "export LD_PRELOAD='" + preload + "' TABULKA_MALLOC_FAILS=" + size);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console, "Zadej krok od 2 do 100:\nNedostatek pameti.\n");
        EXPECT_EQ(r.files, Files{});
    }
}

// A standard stream that is closed or cannot be written must not change the files: a
// closed descriptor would otherwise be handed to the table file and take the console text.
TEST(Streams, ClosedOrFullConsoleLeavesFilesIntact)
{
    if (!native)
        GTEST_SKIP() << "descriptors reach the program as they are only when it runs directly";
    for (const char* step : {"1", "90"}) {
        const Result normal = run(std::string(step) + " t\n");
        ASSERT_EQ(normal.status, 0);
        for (const char* redirect : {">&-", ">/dev/full", ">&- 2>&-"}) {
            SCOPED_TRACE(std::string(step) + " " + redirect);
            const Result r = run(std::string(step) + " t\n", "", redirect);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.files, normal.files);
        }
    }
}

// A reader that quits, as head does, leaves the files of a normal run: at once, before
// the program writes anything, or after a few records, while it is still writing.
TEST(Streams, ReaderThatQuitsLeavesFilesIntact)
{
    for (const char* step : {"1", "90"}) {
        const Result normal = run(std::string(step) + " t\n");
        ASSERT_EQ(normal.status, 0);
        for (const std::size_t kept : {std::size_t{0}, std::size_t{200}}) {
            SCOPED_TRACE(std::string("step ") + step + ", " + std::to_string(kept) + " bytes read");
            const Result r = tabulka::runReaderQuits(std::string(step) + " t\n", kept);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.console, normal.console.substr(0, kept));
            EXPECT_EQ(r.files, normal.files);
            EXPECT_EQ(r.errors, "");
        }
    }
}

TEST(Streams, ClosedInputIsTheEndOfInput)
{
    if (!native)
        GTEST_SKIP() << "descriptors reach the program as they are only when it runs directly";
    const Result r = run("", "", "<&-");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, "Zadej krok od 2 do 100:\nNebyl zadan krok.\n");
    EXPECT_EQ(r.files, Files{});
}

// The program sets no locale: a Czech or German environment, whose decimal separator is a
// comma, changes no byte on the console or in the files.
void expectLocaleChangesNothing(const char* locale)
{
    if (std::setlocale(LC_ALL, locale) == nullptr)
        GTEST_SKIP() << "locale " << locale << " is not installed here";
    std::setlocale(LC_ALL, "C");
    const std::string environment = std::string("export LC_ALL=") + locale + " LANG=" + locale;
    expectComplete(run("90 tab\n", environment), "tab.csv", table90);
    const Result r = run("abc\n1 t\n", environment);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files, run("1 t\n").files);
}

TEST(Locale, Czech)
{
    expectLocaleChangesNothing("cs_CZ.UTF-8");
}

TEST(Locale, German)
{
    expectLocaleChangesNothing("de_DE.UTF-8");
}

} // namespace
