// tabulka at a real terminal: the test types each answer only once it has seen the
// prompt on the screen, so a prompt still held in a buffer makes the run stall and fail.

#include "run.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The program on the slave side of a pseudo-terminal, in directory dir.
class Terminal {
  public:
    explicit Terminal(const fs::path& dir)
    {
        const std::string script = "cd '" + dir.string() + "' && exec " + tabulka::command;
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0)
            close(master_);
    }

    bool started() const { return pid_ > 0; }

    // Reads the screen until text appears after what was already matched; false when
    // it has not appeared within ten seconds or the program has closed the terminal.
    bool waitFor(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const size_t at = screen_.find(text, matched_);
            if (at != std::string::npos) {
                matched_ = at + text.size();
                return true;
            }
            if (!readSome(deadline))
                return false;
        }
    }

    void type(const std::string& keys) const
    {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads the screen to the end of the program and returns its exit status, or -1 when
    // it has not ended within ten seconds.
    int status()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (readSome(deadline)) {
        }
        int wait = 0;
        for (;;) {
            const pid_t done = waitpid(pid_, &wait, WNOHANG);
            if (done == pid_)
                break;
            if (done < 0 || std::chrono::steady_clock::now() > deadline)
                return -1;
            usleep(10000);
        }
        ended_ = true;
        return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    }

    const std::string& screen() const { return screen_; }

  private:
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return false; // the slave side is closed: the program has ended
        screen_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string screen_;
    size_t matched_ = 0;
};

TEST(Terminal, EachPromptIsShownBeforeTheAnswerIsRead)
{
    if (!tabulka::native)
        GTEST_SKIP() << "the terminal is tried only with a program that runs directly";
    const fs::path dir = tabulka::freshDirectory();
    {
        Terminal t(dir);
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.waitFor("Zadej krok od 2 do 100:")) << t.screen();
        t.type("abc\n");
        ASSERT_TRUE(t.waitFor("Krok musi byt cele cislo vetsi nez 0.")) << t.screen();
        ASSERT_TRUE(t.waitFor("Zadej krok od 2 do 100:")) << t.screen();
        t.type("90\n");
        ASSERT_TRUE(t.waitFor("Zadej jmeno souboru bez pripony: ")) << t.screen();
        t.type("tab\n");
        EXPECT_EQ(t.status(), 0) << t.screen();
        EXPECT_NE(t.screen().find("Bude se ukladat do tab.csv"), std::string::npos) << t.screen();
    }
    const tabulka::Files piped = tabulka::run("90 tab\n").files;
    EXPECT_EQ(tabulka::contents(dir / "tab.csv"), piped.at("tab.csv"));
    EXPECT_EQ(tabulka::contents(dir / "kopie.txt"), piped.at("kopie.txt"));
    fs::remove_all(dir);
}

} // namespace
