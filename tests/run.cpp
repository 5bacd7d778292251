#include "run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

// Each run has a directory of its own, with its input file beside it.
Result run(const std::string& input, const std::string& setup, const std::string& redirect,
           const std::string& tracer)
{
    const fs::path top = freshDirectory();
    const fs::path dir = top / "run";
    fs::create_directory(dir);
    spit(top / "vstup", input);
    const std::string script = "cd '" + dir.string() + "' && { " + (setup.empty() ? ":" : setup) + "; } && " +
                               " exec " + tracer + " " + command + " <../vstup " + redirect;
    // The shell is the point: it sets up the directory, the redirections and the limits.
    std::FILE* console = popen(script.c_str(), "r"); // NOLINT(cert-env33-c)
    if (console == nullptr)
        throw std::runtime_error("cannot start " + script);
    Result result{};
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, console)) > 0;)
        result.console.append(buffer, n);
    const int wait = pclose(console);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            result.files[name] = "<link>";
        else if (entry.is_directory())
            result.files[name] = "<dir>";
        else
            result.files[name] = contents(entry.path());
    }
    fs::remove_all(top);
    return result;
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

} // namespace tabulka
