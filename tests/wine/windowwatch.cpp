/*
 * Watches another process's windows by polling and answers them with posted messages. The window
 * lists are built by callbacks that receive their collector through the LPARAM, and waitFor
 * repeats such lookups until a window appears. Results of check gather in one counter, which
 * checksResult turns into the exit status, so it belongs after the last check.
 */
#include "tests/wine/windowwatch.h"

#include <cstdio>

namespace {

int failures = 0;

std::string className(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct DialogSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK addDialog(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (owner == search.processId && IsWindowVisible(window) && className(window) == "#32770")
        search.found.push_back(window);
    return TRUE;
}

BOOL CALLBACK addStaticText(HWND child, LPARAM context) {
    auto& joined = *reinterpret_cast<std::string*>(context);
    const std::string text = windowText(child);
    // Empty controls are skipped so that they add no blank line to the joined text.
    if (className(child) == "Static" && !text.empty())
        joined += (joined.empty() ? "" : "\n") + text;
    return TRUE;
}

}  // namespace

std::vector<HWND> dialogsOf(DWORD processId) {
    DialogSearch search{processId, {}};
    EnumWindows(addDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string windowText(HWND window) {
    // One extra byte holds the ending zero, which the resize then drops: a title of 4 gets 5 bytes
    // and ends as 4.
    std::string text(size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(window, text.data(), int(text.size()))));
    return text;
}

std::string staticTexts(HWND dialog) {
    std::string texts;
    EnumChildWindows(dialog, addStaticText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool buttonEnabled(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

bool press(HWND dialog, int id) {
    if (!buttonEnabled(dialog, id))
        return false;
    // Posted, not sent: a handler that opens a message box would otherwise hold the caller until
    // the box closed.
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool waitFor(const std::function<bool()>& done, DWORD millis) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32.
        if (GetTickCount() - start > millis)
            return false;
        Sleep(50);
    }
    return true;
}

void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

int checksResult() {
    return failures == 0 ? 0 : 1;
}
