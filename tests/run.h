// The one place where the suite starts tabulka: the command and the line end of the
// program's platform come from the build settings, and every run is held to the same
// limits, so that a program that runs away fails its test within seconds.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tabulka {

// The shell words that start the program.
inline constexpr const char* command = TABULKA_COMMAND;
// The line end the program writes: "\n", or "\r\n" on a platform whose text mode adds
// a carriage return.
inline constexpr std::string_view eol = TABULKA_CRLF ? "\r\n" : "\n";
// Whether the program runs directly on this system, so that /dev/full, a file size
// limit and closed descriptors reach it as they are.
inline constexpr bool native = TABULKA_NATIVE;
// Whether the program is a Windows one, whose text mode adds a carriage return.
inline constexpr bool windows = TABULKA_CRLF;
// Whether the program names its files by strings of UTF-8, as node does, where a name that
// is not valid UTF-8 cannot keep its bytes.
inline constexpr bool utf8Names = TABULKA_UTF8_NAMES;
// Whether a tracer put before the command sees the program's own system calls, and not an
// emulator's.
inline constexpr bool traceable = TABULKA_TRACEABLE;
// Whether the program is built with a sanitizer, which brings its own allocator.
inline constexpr bool sanitized = TABULKA_SANITIZED;

// The limits of every run, far above what a sound run needs and soon hit by one that runs
// away. A sound run takes milliseconds of processor time natively, and about a second
// under Wine or qemu or a tracer on a slow two-core machine, where a runaway's ten
// seconds still end well inside a minute of wall time. Its largest file is the step-1
// table, about 10 KiB, a trace about 6 KiB, and its console about 21 KiB.
inline constexpr int cpuSeconds = 10;
inline constexpr std::size_t fileBytes = std::size_t{1} << 20;
// How much of a console the suite keeps; past it the run is ended.
inline constexpr std::size_t consoleBytes = std::size_t{1} << 20;

// The file beside a run's directory that its standard input comes from.
inline constexpr const char* inputFile = "vstup";

// What a run leaves: its exit status, its standard output, each entry of its directory
// with the bytes of a regular file, "<dir>" for a directory, "<link>" for a symbolic
// link, and what it wrote to standard error.
using Files = std::map<std::string, std::string>;
struct Result {
    int status;
    std::string console;
    Files files;
    std::string errors;
};

// Runs the program in a fresh directory with input as its standard input and its console
// read through a pipe. setup is a shell command run in that directory first (exports
// reach the program); redirect holds shell redirections that take the place of those;
// tracer holds shell words that go before the program's, such as strace and its options.
// A run that hits a limit throws, naming the limit, and so fails its test.
Result run(const std::string& input, const std::string& setup = "", const std::string& redirect = "",
           const std::string& tracer = "");
// The same with a console read as a reader that quits reads it, such as head: the first
// bytes of it, none at all when kept is 0, and then the pipe is closed. The pipe holds one
// page, so a longer console is still being written when its reader has gone.
Result runReaderQuits(const std::string& input, std::size_t kept);

// The program in a fresh directory, its console read as it comes and its input typed
// only when the test says, at a pseudo-terminal or with both standard streams on pipes.
class Dialogue {
  public:
    enum Over { terminal, pipes };
    // program holds the shell words that start it, the program alone unless a test says.
    explicit Dialogue(Over over, const std::string& program = command);
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;
    ~Dialogue();

    // Reads the console until text appears after what was already matched; false when it
    // has not appeared within ten seconds, or the program has ended first.
    bool waitFor(const std::string& text);
    void type(const std::string& keys) const;
    // Ends the input, reads the console to the end of the program and waits for it, ten
    // seconds at most: its status (-1 when it has not ended), its console and its files.
    // Throws, naming the limit, when the run has hit one.
    Result end();
    // The end of the console so far, short enough for a failure message.
    std::string shown() const;

  private:
    bool readSome(std::chrono::steady_clock::time_point deadline);
    bool reap(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path top_;
    int in_ = -1;    // the program's input, for typing
    int out_ = -1;   // its console, for reading; at a terminal the same descriptor as in_
    pid_t pid_ = -1; // until the program has ended and been waited for
    int wait_ = 0;   // its wait status once it has
    std::string console_;
    std::size_t matched_ = 0;
    bool capped_ = false;
};

// A new empty directory under the system's temporary directory.
std::filesystem::path freshDirectory();
// The bytes of a file.
std::string contents(const std::filesystem::path& path);

// Text with "\n" line ends turned into the platform's, and back.
std::string nl(std::string text);
std::string lf(std::string text);
// The records of a file's text, without their line ends.
std::vector<std::string> records(const std::string& text);
// Text with every decimal comma turned into a full stop, as the console shows a record.
std::string dotted(std::string text);
// A text repeated count times.
std::string repeated(int count, const std::string& text);

} // namespace tabulka
