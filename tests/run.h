// The one place where the suite starts tabulka: the command and the line end of the
// program's platform come from the build settings.
#pragma once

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
// Whether a tracer put before the command sees the program's own system calls, and not an
// emulator's.
inline constexpr bool traceable = TABULKA_TRACEABLE;
// Whether the program is built with a sanitizer, which brings its own allocator.
inline constexpr bool sanitized = TABULKA_SANITIZED;

// What a run leaves: its exit status, its standard output, and each entry of its
// directory with the bytes of a regular file, "<dir>" for a directory, "<link>" for a
// symbolic link.
using Files = std::map<std::string, std::string>;
struct Result {
    int status;
    std::string console;
    Files files;
};

// Runs the program in a fresh directory with input as its standard input and its console
// read through a pipe. setup is a shell command run in that directory first (exports
// reach the program); redirect holds shell redirections that take the place of those;
// tracer holds shell words that go before the program's, such as strace and its options.
Result run(const std::string& input, const std::string& setup = "", const std::string& redirect = "",
           const std::string& tracer = "");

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

} // namespace tabulka
