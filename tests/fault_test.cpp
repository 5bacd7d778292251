// tabulka when its system calls fail, under strace's fault injection: a first run learns
// the program's own calls from its trace; then one run for each of them has that one call
// fail. Each such run must end with a failure status and the message that names what
// failed, show nothing a complete run would not have shown by then, and leave what was
// already written intact.

#include "run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tabulka::Files;
using tabulka::Result;

// One system call of a trace: its name, which call of that name it is (counted from 1, as
// strace's when= counts), and what it works on: "t.csv", "kopie.txt", "stdin" or "".
struct Call {
    std::string name;
    int nth;
    std::string file;
    bool reading; // an open for reading only
};

const char* const traceFile = "strace.log";

// strace's -P keeps a trace, and the count of its when=, to the calls on the files named.
// Calls on any other file must not shift the count: a sanitizer reads /proc/self/maps a
// number of times that changes with the layout of the memory from run to run. A file of
// the run's directory is matched by the name the program opens it with and by the full
// path that its descriptor resolves to; the input, opened by the shell before the trace
// starts, by its descriptor alone.
std::string only(const std::string& name)
{
    return " -P " + name + " -P \"$(pwd -P)/" + name + "\"";
}
std::string onFiles()
{
    return only("t.csv") + only("kopie.txt");
}
std::string onInput()
{
    return std::string(" -P \"$(cd .. && pwd -P)/") + tabulka::inputFile + "\"";
}

// The calls of a trace written by strace -f -y, in order.
std::vector<Call> calls(const std::string& trace)
{
    std::vector<Call> found;
    std::map<std::string, int> counts;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ', line.find(' ')); // after the process id
        const size_t open = line.find('(', start);
        if (start == std::string::npos || open == std::string::npos || line.compare(start, 3, "+++") == 0)
            continue;
        Call call{line.substr(start, open - start), 0, "", line.find("O_RDONLY") != std::string::npos};
        call.nth = ++counts[call.name];
        const std::string args = line.substr(open);
        if (args.find("\"t.csv\"") != std::string::npos || args.find("/t.csv>") != std::string::npos)
            call.file = "t.csv";
        else if (args.find("\"kopie.txt\"") != std::string::npos ||
                 args.find("/kopie.txt>") != std::string::npos)
            call.file = "kopie.txt";
        else if (args.compare(0, 3, "(0<") == 0)
            call.file = "stdin";
        found.push_back(call);
    }
    return found;
}

// The program under strace with these options, after setup; the trace it writes is taken
// out of the files and handed back in trace.
Result traced(const std::string& input, const std::string& options, std::string& trace,
              const std::string& setup = "")
{
    // LeakSanitizer cannot work under a tracer; the rest of a sanitizer can.
    const std::string leaks =
        tabulka::sanitized ? "export ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"; " : "";
    Result r = tabulka::run(input, leaks + (setup.empty() ? ":" : setup), "",
                            "strace -f -y -qq -o " + std::string(traceFile) + " " + options);
    trace = r.files[traceFile];
    r.files.erase(traceFile);
    return r;
}

// A run with the calls that options trace and make fail; the line of every call that
// strace made fail goes to failed.
Result failing(const std::string& input, const std::string& options, std::vector<std::string>& failed,
               const std::string& setup = "")
{
    std::string trace;
    Result r = traced(input, options, trace, setup);
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find("(INJECTED)") != std::string::npos)
            failed.push_back(line);
    return r;
}

// Whether strace is here and may trace: it is missing on some systems, and ptrace may be
// forbidden in a container.
bool traceable()
{
    // The shell finds strace on the path and sends its complaints away.
    return tabulka::traceable &&
           std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; // NOLINT(cert-env33-c)
}

const char* const notTraceable = "strace is missing, may not trace here, or would trace an emulator";

// Every openat, read, write and close on the table file and on kopie.txt fails in turn:
// EACCES for an open, EIO for the others. A failure while the table file is written
// leaves no copy; one in the copy leaves the table file whole.
TEST(Faults, EachFileCallFailsInTurn)
{
    if (!traceable())
        GTEST_SKIP() << notTraceable;
    for (const char* step : {"90", "1"}) {
        const std::string input = std::string(step) + " t\n";
        std::string trace;
        const Result normal = traced(input, "-e trace=openat,read,write,close" + onFiles(), trace);
        ASSERT_EQ(normal.status, 0);
        std::set<std::string> kinds;
        bool copying = false;
        for (const Call& call : calls(trace)) {
            if (call.file != "t.csv" && call.file != "kopie.txt")
                continue;
            kinds.insert(call.name);
            copying = copying || (call.name == "openat" && call.reading);
            const bool opening = call.name == "openat";
            const std::string inject = "-e trace=" + call.name + onFiles() + " -e inject=" + call.name +
                                       ":error=" + (opening ? "EACCES" : "EIO") +
                                       ":when=" + std::to_string(call.nth);
            SCOPED_TRACE(std::string("step ") + step + ", " + call.file + ": " + inject);
            std::vector<std::string> failed;
            const Result r = failing(input, inject, failed);
            ASSERT_EQ(failed.size(), 1U);
            EXPECT_NE(failed[0].find(call.file), std::string::npos) << failed[0];

            EXPECT_EQ(r.status, 255);
            const std::string message =
                "Soubor " + call.file + (opening ? " nelze otevrit" : " nelze uzavrit");
            ASSERT_GE(r.console.size(), message.size()) << r.console;
            const size_t before = r.console.size() - message.size();
            EXPECT_EQ(r.console.substr(before), message);
            EXPECT_EQ(r.console.substr(0, before), normal.console.substr(0, before));
            if (copying)
                EXPECT_EQ(r.files.at("t.csv"), normal.files.at("t.csv"));
            else
                EXPECT_EQ(r.files.count("kopie.txt"), 0U);
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"close", "openat", "read", "write"}));
    }
}

// A failed read of standard input is the end of the input: its message, status 1, no file.
TEST(Faults, InputReadFails)
{
    if (!traceable())
        GTEST_SKIP() << notTraceable;
    std::string trace;
    ASSERT_EQ(traced("90 t\n", "-e trace=read" + onInput(), trace).status, 0);
    for (const Call& call : calls(trace)) {
        if (call.file != "stdin")
            continue;
        std::vector<std::string> failed;
        const Result r = failing("90 t\n",
                                 "-e trace=read" + onInput() +
                                     " -e inject=read:error=EIO:when=" + std::to_string(call.nth),
                                 failed);
        ASSERT_EQ(failed.size(), 1U);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console, "Zadej krok od 2 do 100:\nNebyl zadan krok.\n");
        EXPECT_EQ(r.files, Files{});
        return;
    }
    FAIL() << "no read of standard input in the trace:\n" << trace;
}

// Memory that runs out at any growth of the heap while the table is made, between the
// read of the step and the table file's open, ends the run with its message before any
// file is made. With top_pad=0 the C library grows its heap a page at a time, so the
// 361 rows of step 1 reach the system; brk is then refused and mmap, its fallback, too.
TEST(Faults, MemoryRunsOutWhileTheTableIsMade)
{
    if (!traceable())
        GTEST_SKIP() << notTraceable;
    if (tabulka::sanitized)
        GTEST_SKIP() << "a sanitizer's allocator takes its memory in its own way";
    const std::string setup = "export GLIBC_TUNABLES=glibc.malloc.top_pad=0";
    std::string trace;
    ASSERT_EQ(traced("1 t\n", "-e trace=read,openat,brk,mmap", trace, setup).status, 0);
    bool stepRead = false;
    int mmaps = 0;
    int cases = 0;
    for (const Call& call : calls(trace)) {
        if (call.name == "mmap")
            ++mmaps;
        stepRead = stepRead || call.file == "stdin";
        if (call.file == "t.csv")
            break;
        if (!stepRead || call.name != "brk")
            continue;
        const std::string inject =
            "-e trace=brk,mmap -e inject=brk:retval=0:when=" + std::to_string(call.nth) +
            "+ -e inject=mmap:error=ENOMEM:when=" + std::to_string(mmaps + 1) + "+";
        SCOPED_TRACE(inject);
        std::vector<std::string> failed;
        const Result r = failing("1 t\n", inject, failed, setup);
        EXPECT_FALSE(failed.empty());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console, "Zadej krok od 2 do 100:\nNedostatek pameti.\n");
        EXPECT_EQ(r.files, Files{});
        ++cases;
    }
    EXPECT_GT(cases, 0) << "the heap never grew while the table was made:\n" << trace;
}

} // namespace
