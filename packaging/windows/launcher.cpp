// tabulka-launcher.exe: what the Start menu entry and Win+R start on Windows. It runs
// tabulka.exe, which lies beside it, in its console window, in the user's Documents
// folder as Windows reports it (also where OneDrive or a company has moved it), and keeps
// the window open after the run until a key is pressed, so that the listing can be read.
// Without a Documents folder it says so and waits, rather than run tabulka elsewhere.
// It ends with tabulka's status, or 1 when tabulka did not run.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <conio.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cwchar>

namespace {

bool czech()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH;
}

// Writes text to the console as characters, whatever the console's code page.
void say(const wchar_t* text)
{
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(std::wcslen(text)), &written,
                  nullptr);
}

// Says what failed, with Windows' error code.
void failed(const wchar_t* english, const wchar_t* cesky, unsigned long code)
{
    wchar_t text[300];
    std::swprintf(text, sizeof text / sizeof text[0], L"%ls (0x%08lX)\r\n", czech() ? cesky : english, code);
    say(text);
}

// Ends the line that tabulka left without a line end, as its failure messages are, then
// waits for a key and passes the status on.
int waitForKey(int status)
{
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &screen) == 0 ||
        screen.dwCursorPosition.X != 0)
        say(L"\r\n");
    say(czech() ? L"Okno zavřete stisknutím libovolné klávesy..." : L"Press any key to close this window...");
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    _getwch();
    return status;
}

// Ctrl+C and Ctrl+Break end tabulka, which shares the console, and not the window, which
// still waits for a key. A routine of the launcher's own does this: the flag that ignores
// Ctrl+C would be inherited by tabulka.exe.
BOOL WINAPI outlive(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

} // namespace

int wmain()
{
    SetConsoleCtrlHandler(outlive, TRUE);

    PWSTR documents = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents);
    const bool entered = SUCCEEDED(found) && SetCurrentDirectoryW(documents) != 0;
    const unsigned long why = SUCCEEDED(found) ? GetLastError() : static_cast<unsigned long>(found);
    CoTaskMemFree(documents);
    if (!entered) {
        failed(L"The Documents folder cannot be found, so tabulka has nowhere to save its files",
               L"Složku Dokumenty nelze najít, a tabulka tak nemá kam uložit své soubory", why);
        return waitForKey(1);
    }

    // The command line names tabulka.exe in the launcher's own folder, in quotes.
    wchar_t command[MAX_PATH + 16] = L"\"";
    const DWORD room = MAX_PATH;
    const DWORD length = GetModuleFileNameW(nullptr, command + 1, room);
    wchar_t* const folderEnd = length == 0 || length == room ? nullptr : std::wcsrchr(command, L'\\');
    if (folderEnd == nullptr) {
        failed(L"tabulka-launcher.exe cannot tell where it lies", L"tabulka-launcher.exe nezjistí, kde leží",
               GetLastError());
        return waitForKey(1);
    }
    std::wcscpy(folderEnd + 1, L"tabulka.exe\"");

    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process) ==
        0) {
        failed(L"tabulka.exe cannot be started", L"tabulka.exe nelze spustit", GetLastError());
        return waitForKey(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return waitForKey(static_cast<int>(status));
}
