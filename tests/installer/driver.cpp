// installer-driver.exe: tests/installer/check's hands and eyes on the Windows installer under
// Wine, where it runs as a person meets it, on a display. It reads commands from its
// standard input, a line each, and answers each with lines of UTF-8 and a line ".":
//   windows            every visible top-level window: "window HANDLE PROCESS CLASS TITLE",
//                      then each child control: "control HANDLE CLASS ID VISIBLE ENABLED
//                      CHECKED TEXT-WIDTH CONTROL-WIDTH TEXT", fields split by tabs
//   click HANDLE       a posted BM_CLICK on a visible, enabled button (a sent one would
//                      wait for a window thread that may itself wait for another copy)
//   key HANDLE KEY     a posted key press on the control that has the focus in the
//                      window's thread: tab, down, up, space, return, escape
//   focus HANDLE       the control that has the focus in the window's thread
//   break NAME...      Ctrl+Break in each process of those names, as Windows gives it: a
//                      thread started in the process at kernelbase's CtrlRoutine
//   hold PATH          the file opened to read, shared for reading alone, and kept open
//                      until the driver ends, as a program that is still ending holds
//                      its own file: nobody can write or remove it meanwhile
// An answer that could not be given starts with "error".

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>
#include <string>

namespace {

void write(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
              nullptr);
}

std::wstring handle(HWND window)
{
    return std::to_wstring(reinterpret_cast<UINT_PTR>(window));
}

HWND window(const wchar_t* text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(text, nullptr, 10)));
}

// A control's text: an edit's by WM_GETTEXT, which its thread answers (within a second),
// the others' as the window manager keeps it, which reads also where the thread is busy.
std::wstring text(HWND control, const wchar_t* kind)
{
    wchar_t buffer[1024] = L"";
    if (_wcsicmp(kind, L"Edit") == 0) {
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(control, WM_GETTEXT, sizeof buffer / sizeof buffer[0],
                            reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 1000, &copied);
    } else {
        InternalGetWindowText(control, buffer, sizeof buffer / sizeof buffer[0]);
    }
    std::wstring found = buffer;
    for (wchar_t& character : found)
        if (character == L'\t' || character == L'\r' || character == L'\n')
            character = L' ';
    return found;
}

// The width of a control's text in the font of the installer's pages and boxes, and of
// the control, in pixels. A font is the process's own, so the installer's cannot be
// selected here: its pages' font and its boxes' are both the message font of the
// screen's scale, which the driver, aware of that scale, makes itself.
SIZE widths(HWND control, const std::wstring& shown)
{
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    SIZE measured{};
    HDC context = GetDC(control);
    HGDIOBJ before = SelectObject(context, font);
    GetTextExtentPoint32W(context, shown.c_str(), static_cast<int>(shown.size()), &measured);
    SelectObject(context, before);
    ReleaseDC(control, context);
    RECT box{};
    GetClientRect(control, &box);
    measured.cy = box.right - box.left;
    return measured;
}

BOOL CALLBACK listControl(HWND control, LPARAM)
{
    wchar_t kind[64] = L"";
    GetClassNameW(control, kind, sizeof kind / sizeof kind[0]);
    const std::wstring shown = text(control, kind);
    const SIZE size = widths(control, shown);
    DWORD_PTR checked = 0;
    if (_wcsicmp(kind, L"Button") == 0)
        SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 1000, &checked);
    write(L"control\t" + handle(control) + L"\t" + kind + L"\t" + std::to_wstring(GetDlgCtrlID(control)) +
          L"\t" + std::to_wstring(IsWindowVisible(control) ? 1 : 0) + L"\t" +
          std::to_wstring(IsWindowEnabled(control) ? 1 : 0) + L"\t" + std::to_wstring(checked) + L"\t" +
          std::to_wstring(size.cx) + L"\t" + std::to_wstring(size.cy) + L"\t" + shown + L"\n");
    return TRUE;
}

BOOL CALLBACK listWindow(HWND top, LPARAM)
{
    if (!IsWindowVisible(top))
        return TRUE;
    wchar_t kind[64] = L"";
    GetClassNameW(top, kind, sizeof kind / sizeof kind[0]);
    DWORD process = 0;
    GetWindowThreadProcessId(top, &process);
    write(L"window\t" + handle(top) + L"\t" + std::to_wstring(process) + L"\t" + kind + L"\t" +
          text(top, kind) + L"\n");
    EnumChildWindows(top, listControl, 0);
    return TRUE;
}

HWND focusOf(HWND top)
{
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &thread) != 0 ? thread.hwndFocus
                                                                                  : nullptr;
}

bool click(HWND button)
{
    return IsWindowVisible(button) && IsWindowEnabled(button) && PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

bool press(HWND top, const std::wstring& key)
{
    const struct {
        const wchar_t* name;
        WPARAM code;
    } keys[] = {{L"tab", VK_TAB},     {L"down", VK_DOWN},     {L"up", VK_UP},
                {L"space", VK_SPACE}, {L"return", VK_RETURN}, {L"escape", VK_ESCAPE}};
    HWND target = focusOf(top);
    if (target == nullptr)
        target = top;
    for (const auto& each : keys) {
        if (key == each.name)
            return PostMessageW(target, WM_KEYDOWN, each.code, 1) != 0 &&
                   (each.code != VK_SPACE || PostMessageW(target, WM_CHAR, L' ', 1) != 0) &&
                   PostMessageW(target, WM_KEYUP, each.code, 0xC0000001) != 0;
    }
    return false;
}

// Ctrl+Break in every process of that name: Wine's console delivers none from a terminal,
// and GenerateConsoleCtrlEvent gives none to another console.
int interrupt(const wchar_t* name)
{
    const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
    if (routine == nullptr)
        return -1;
    int interrupted = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, name) != 0)
            continue;
        HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID);
        HANDLE thread = process != nullptr
                            ? CreateRemoteThread(process, nullptr, 0, routine,
                                                 reinterpret_cast<void*>(CTRL_BREAK_EVENT), 0, nullptr)
                            : nullptr;
        if (thread != nullptr) {
            ++interrupted;
            CloseHandle(thread);
        }
        if (process != nullptr)
            CloseHandle(process);
    }
    CloseHandle(snapshot);
    return interrupted;
}

void answer(const std::wstring& line)
{
    const size_t blank = line.find(L' ');
    const std::wstring command = line.substr(0, blank);
    const std::wstring rest = blank == std::wstring::npos ? L"" : line.substr(blank + 1);
    if (command == L"windows") {
        EnumWindows(listWindow, 0);
    } else if (command == L"click") {
        write(click(window(rest.c_str())) ? L"clicked\n" : L"error: no visible, enabled button\n");
    } else if (command == L"key") {
        const size_t second = rest.find(L' ');
        const bool pressed = second != std::wstring::npos &&
                             press(window(rest.substr(0, second).c_str()), rest.substr(second + 1));
        write(pressed ? L"pressed\n" : L"error: no such key or window\n");
    } else if (command == L"focus") {
        write(handle(focusOf(window(rest.c_str()))) + L"\n");
    } else if (command == L"break") {
        int interrupted = 0;
        for (size_t at = 0; at < rest.size();) {
            size_t end = rest.find(L' ', at);
            if (end == std::wstring::npos)
                end = rest.size();
            interrupted += interrupt(rest.substr(at, end - at).c_str());
            at = end + 1;
        }
        write(L"interrupted " + std::to_wstring(interrupted) + L"\n");
    } else if (command == L"hold") {
        const HANDLE file = CreateFileW(rest.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        write(file != INVALID_HANDLE_VALUE
                  ? L"held\n"
                  : L"error: cannot open, " + std::to_wstring(GetLastError()) + L"\n");
    } else {
        write(L"error: no command " + command + L"\n");
    }
    write(L".\n");
}

} // namespace

int wmain()
{
    // Sizes in the screen's own pixels, as a program that declares DPI awareness sees them.
    SetProcessDPIAware();
    std::string line;
    char byte = 0;
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) != 0 && read == 1) {
        if (byte != '\n') {
            line += byte;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const int length = static_cast<int>(line.size());
        std::wstring wide(
            static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, line.data(), length, nullptr, 0)), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, line.data(), length, wide.data(), static_cast<int>(wide.size()));
        answer(wide);
        line.clear();
    }
    return 0;
}
