#include "run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace tabulka {

namespace {

void spit(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Starts sh -c script in a child under the limits, in a process group of its own so that
// the whole tree can be ended at once. At a terminal, in is the terminal's slave side and
// becomes the child's controlling terminal and all three standard streams; otherwise in
// (unless negative) and out become its standard input and output. The descriptors the
// caller keeps are close-on-exec.
pid_t start(const std::string& script, int in, int out, bool atTerminal)
{
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork for " + script);
    if (pid > 0)
        return pid;
    // The limits are set here, in the child, where nothing can skip them unseen; a dumped
    // core would count against the disk. Processor time past the soft limit brings
    // SIGXCPU, past the hard one SIGKILL.
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};
    const rlimit size{fileBytes, fileBytes};
    const rlimit core{0, 0};
    const bool streams = atTerminal ? login_tty(in) == 0
                                    : setpgid(0, 0) == 0 && (in < 0 || dup2(in, 0) == 0) && dup2(out, 1) == 1;
    if (!streams || setrlimit(RLIMIT_CPU, &cpu) != 0 || setrlimit(RLIMIT_FSIZE, &size) != 0 ||
        setrlimit(RLIMIT_CORE, &core) != 0 || signal(SIGPIPE, SIG_DFL) == SIG_ERR) {
        std::perror("cannot set up the program's process");
        _exit(127);
    }
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// The limit that a run hit, from its wait status, whether its console passed the cap,
// and its files; empty when it hit none.
std::string limitHit(int wait, bool capped, const Files& files)
{
    if (capped)
        return "its console passed the suite's cap of " + std::to_string(consoleBytes) + " bytes";
    const int signal = WIFSIGNALED(wait) ? WTERMSIG(wait) : 0;
    if (signal == SIGXCPU || signal == SIGKILL)
        return "it ran into the limit of " + std::to_string(cpuSeconds) + " s of processor time";
    const bool full = std::any_of(files.begin(), files.end(),
                                  [](const auto& file) { return file.second.size() >= fileBytes; });
    if (signal == SIGXFSZ || full)
        return "it ran into the file size limit of " + std::to_string(fileBytes) + " bytes";
    return "";
}

// Throws when the run hit a limit. The console and the files of a runaway are not shown:
// reporting megabytes of them would cost far more than the run itself.
void judge(int wait, bool capped, const Files& files, const std::string& what)
{
    const std::string limit = limitHit(wait, capped, files);
    if (!limit.empty())
        throw std::runtime_error(what + " ran away: " + limit);
}

Files filesOf(const fs::path& dir)
{
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            files[name] = "<link>";
        else if (entry.is_directory())
            files[name] = "<dir>";
        else
            files[name] = contents(entry.path());
    }
    return files;
}

// Passes on what a run wrote to its standard error, such as a sanitizer's report, up to
// the console cap, and returns it. The program's standard error is a file of the run's
// own: a process that outlives the program, such as Wine's services, may keep it open,
// and the test's own standard error would then never reach its end for the test runner.
std::string relay(const fs::path& errors)
{
    std::string text = contents(errors).substr(0, consoleBytes);
    std::fwrite(text.data(), 1, text.size(), stderr);
    return text;
}

int exitStatus(int wait)
{
    return WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
}

// Adds what a run wrote to the console that the suite keeps; past the cap, ends the run's
// process group and returns false.
bool keep(std::string& console, const char* data, ssize_t n, pid_t group)
{
    console.append(data, static_cast<size_t>(n));
    if (console.size() <= consoleBytes)
        return true;
    kill(-group, SIGKILL);
    return false;
}

// The start of a run's input, to name the run in a message.
std::string named(const std::string& input)
{
    const size_t shown = 40;
    const std::string head = input.substr(0, shown) + (input.size() > shown ? "..." : "");
    return "the run with input \"" + replaced(head, "\n", "\\n") + "\"";
}

} // namespace

fs::path freshDirectory()
{
    std::string name = (fs::temp_directory_path() / "tabulka-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return name;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Each run has a directory of its own, with its input file beside it. The console is read
// to its end, or up to kept bytes and then its pipe is closed.
const std::size_t toTheEnd = std::string::npos;

Result execute(const std::string& input, const std::string& setup, const std::string& redirect,
               const std::string& tracer, std::size_t kept)
{
    const fs::path top = freshDirectory();
    const fs::path dir = top / "run";
    fs::create_directory(dir);
    spit(top / inputFile, input);
    // The shell is the point: it sets up the directory and the redirections.
    const std::string script = "cd '" + dir.string() + "' && { " + (setup.empty() ? ":" : setup) + "; } && " +
                               " exec " + tracer + " " + command + " <../" + inputFile + " 2>../chyby " +
                               redirect;
    int console[2];
    if (pipe2(console, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    if (kept != toTheEnd && fcntl(console[0], F_SETPIPE_SZ, 4096) < 0)
        throw std::runtime_error("cannot make the console's pipe small");
    const pid_t pid = start(script, -1, console[1], false);
    close(console[1]);
    Result result{};
    bool capped = false;
    char buffer[4096];
    while (result.console.size() < kept) {
        const ssize_t n = read(console[0], buffer, std::min(sizeof buffer, kept - result.console.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (!keep(result.console, buffer, n, pid)) {
            capped = true;
            break;
        }
    }
    close(console[0]);
    int wait = 0;
    while (waitpid(pid, &wait, 0) < 0 && errno == EINTR) {
    }
    result.status = exitStatus(wait);
    result.files = filesOf(dir);
    result.errors = relay(top / "chyby");
    fs::remove_all(top);
    judge(wait, capped, result.files, named(input));
    // The program writes its first prompt before it reads or opens anything: a Windows
    // run that ends with nothing on its console and a failing status is one that Wine
    // did not start, whose own errors the wine preset lets through to standard error.
    if (windows && result.console.empty() && result.status != 0)
        throw std::runtime_error(named(input) + ": Wine did not start the program (status " +
                                 std::to_string(result.status) +
                                 ", nothing on its console), not a fault of "
                                 "tabulka's; Wine said: " +
                                 result.errors);
    return result;
}

} // namespace

Result run(const std::string& input, const std::string& setup, const std::string& redirect,
           const std::string& tracer)
{
    return execute(input, setup, redirect, tracer, toTheEnd);
}

Result runReaderQuits(const std::string& input, std::size_t kept)
{
    return execute(input, "", "", "", kept);
}

Dialogue::Dialogue(Over over, const std::string& program) : top_(freshDirectory())
{
    const fs::path dir = top_ / "run";
    fs::create_directory(dir);
    const std::string script =
        "cd '" + dir.string() + "' && exec " + program + (over == terminal ? "" : " 2>../chyby");
    // The test writes to a program that may have ended; that must fail the write, not
    // end the test. The child takes the default back.
    signal(SIGPIPE, SIG_IGN);
    if (over == terminal) {
        int slave = -1;
        // A carriage return, which Enter sends to a Windows console, stays one: the line
        // discipline turns it into a line feed only while the console is not yet reading
        // keys one by one, so that keys typed early would change.
        termios settings{};
        if (openpty(&in_, &slave, nullptr, nullptr, nullptr) != 0 || fcntl(in_, F_SETFD, FD_CLOEXEC) != 0 ||
            tcgetattr(slave, &settings) != 0)
            throw std::runtime_error("cannot open a pseudo-terminal");
        settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
        if (tcsetattr(slave, TCSANOW, &settings) != 0)
            throw std::runtime_error("cannot set up the pseudo-terminal");
        out_ = in_;
        pid_ = start(script, slave, slave, true);
        close(slave);
    } else {
        int input[2];
        int console[2];
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(console, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make the pipes");
        in_ = input[1];
        out_ = console[0];
        pid_ = start(script, input[0], console[1], false);
        close(input[0]);
        close(console[1]);
    }
}

Dialogue::~Dialogue()
{
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0 && in_ != out_)
        close(in_);
    if (out_ >= 0)
        close(out_);
    fs::remove_all(top_);
}

bool Dialogue::waitFor(const std::string& text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const size_t at = console_.find(text, matched_);
        if (at != std::string::npos) {
            matched_ = at + text.size();
            return true;
        }
        if (!readSome(deadline))
            return false;
    }
}

void Dialogue::type(const std::string& keys) const
{
    if (write(in_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type \"" + keys + "\": the program's input is closed");
}

Result Dialogue::end()
{
    if (in_ != out_) {
        close(in_);
        in_ = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (readSome(deadline)) {
    }
    Result result{-1, console_, filesOf(top_ / "run"), relay(top_ / "chyby")};
    if (reap(deadline)) {
        result.status = exitStatus(wait_);
        judge(wait_, capped_, result.files, "the dialogue");
    }
    return result;
}

std::string Dialogue::shown() const
{
    const size_t keep = 300;
    const std::string tail =
        console_.size() > keep ? "..." + console_.substr(console_.size() - keep) : console_;
    const std::string limit = pid_ < 0 || capped_ ? limitHit(wait_, capped_, {}) : "";
    return (limit.empty() ? "" : "the program ran away: " + limit + "; ") + "the console ends: " + tail;
}

// Waits for the program to end until the deadline; true once it has ended.
bool Dialogue::reap(std::chrono::steady_clock::time_point deadline)
{
    while (pid_ > 0) {
        const pid_t done = waitpid(pid_, &wait_, WNOHANG);
        if (done == pid_)
            pid_ = -1;
        else if (done < 0 && errno != EINTR)
            throw std::runtime_error("cannot wait for the program");
        else if (std::chrono::steady_clock::now() >= deadline)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Reads what the console has until the deadline; false at the deadline, once the program
// has closed its console, or once the console passes the cap, which ends the program.
bool Dialogue::readSome(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || capped_)
        return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
        // The console is closed: the program has ended, or is about to.
        reap(std::chrono::steady_clock::now() + std::chrono::seconds(1));
        return false;
    }
    capped_ = !keep(console_, buffer, n, pid_);
    return !capped_;
}

std::string nl(std::string text)
{
    return replaced(std::move(text), "\n", std::string(eol));
}

std::string lf(std::string text)
{
    return replaced(std::move(text), std::string(eol), "\n");
}

std::vector<std::string> records(const std::string& text)
{
    std::vector<std::string> rows;
    for (size_t at = 0, end; (end = text.find(eol, at)) != std::string::npos; at = end + eol.size())
        rows.push_back(text.substr(at, end - at));
    return rows;
}

std::string dotted(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string repeated(int count, const std::string& text)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

} // namespace tabulka
