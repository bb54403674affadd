// Drives DISCMENU.EXE as a player would, one scenario a run:
//
//   launcherdriver <DISCMENU.EXE> offers-install
//   launcherdriver <DISCMENU.EXE> plays <game program> <its directory>
//   launcherdriver <DISCMENU.EXE> installs <installer>
//   launcherdriver <DISCMENU.EXE> install-missing
//   launcherdriver <DISCMENU.EXE> game-running
//
// The started programs are stand-ins that record their start in the file
// that QZV2_START_RECORD names. A line is printed for each check; the exit
// status is 1 when one failed.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/wine/windowwatch.h"
#include "windows/launcher/win32/resource.h"

namespace {

constexpr DWORD kStartMillis = 30000;  // the first program in a new Wine prefix is slow
constexpr DWORD kEndMillis = 15000;

PROCESS_INFORMATION startLauncher(const char* path) {
    std::string commandLine = std::string("\"") + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        std::printf("cannot start %s (error %lu)\n", path, GetLastError());
    return process;
}

HWND waitForDialog(DWORD processId) {
    HWND dialog = nullptr;
    waitFor(
        [&] {
            for (HWND window : dialogsOf(processId))
                if (windowText(window) == "QZV2 CD-ROM")
                    dialog = window;
            return dialog != nullptr;
        },
        kStartMillis);
    return dialog;
}

// The exit code once the process has ended, or -1 when it had to be killed.
long exitCode(const PROCESS_INFORMATION& process, DWORD millis) {
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, millis) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        code = DWORD(-1);
    } else {
        GetExitCodeProcess(process.hProcess, &code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return long(code);
}

// Whether a launcher ended with status 0 without ever showing a window.
bool endsWithoutWindow(const PROCESS_INFORMATION& process) {
    bool window = false;
    waitFor(
        [&] {
            window = window || !dialogsOf(process.dwProcessId).empty();
            return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        },
        kStartMillis);
    return exitCode(process, 0) == 0 && !window;
}

void cancel(const PROCESS_INFORMATION& launcher, HWND dialog) {
    check(press(dialog, IDCANCEL), "Cancel can be pressed");
    check(exitCode(launcher, kEndMillis) == 0, "the launcher ends with status 0 on Cancel");
}

std::string recordFile() {
    char path[MAX_PATH] = {};
    GetEnvironmentVariableA("QZV2_START_RECORD", path, MAX_PATH);
    return path;
}

// The first start the stand-ins recorded after the record was cleared.
std::string waitForStart() {
    std::string line;
    waitFor(
        [&] {
            std::ifstream record(recordFile());
            return bool(std::getline(record, line));
        },
        kStartMillis);
    return line;
}

bool sameText(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Presses a button that starts a program and checks what started where.
void pressAndExpectStart(HWND dialog, int button, const std::string& program,
                         const std::string& directory) {
    DeleteFileA(recordFile().c_str());
    check(press(dialog, button), "the button can be pressed");
    const std::string started = waitForStart();
    check(sameText(started, program + "|" + directory),
          "started " + started + ", expected " + program + "|" + directory);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: launcherdriver <DISCMENU.EXE> <scenario> [arguments]\n");
        return 2;
    }
    const char* launcherPath = argv[1];
    const std::string scenario = argv[2];

    if (scenario == "game-running") {
        HANDLE game = CreateMutexA(nullptr, TRUE, "QZV2Mutex");
        check(endsWithoutWindow(startLauncher(launcherPath)),
              "with the game running the launcher ends at once, status 0, no window");
        CloseHandle(game);
        return checksResult();
    }

    const PROCESS_INFORMATION launcher = startLauncher(launcherPath);
    HWND dialog = waitForDialog(launcher.dwProcessId);
    check(dialog != nullptr, "the dialog opens");
    if (!dialog) {
        exitCode(launcher, 0);
        return checksResult();
    }
    check(buttonEnabled(dialog, IDC_INSTALL), "Install is enabled");
    check(!buttonEnabled(dialog, IDC_UNINSTALL), "Uninstall is hidden");

    if (scenario == "offers-install") {
        check(!buttonEnabled(dialog, IDC_PLAY), "Play the Game is disabled");
    } else if (scenario == "plays" && argc == 5) {
        check(buttonEnabled(dialog, IDC_PLAY), "Play the Game is enabled");
        check(endsWithoutWindow(startLauncher(launcherPath)),
              "a second launcher ends at once, status 0, no window");
        pressAndExpectStart(dialog, IDC_PLAY, argv[3], argv[4]);
    } else if (scenario == "installs" && argc == 4) {
        char directory[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, directory);
        pressAndExpectStart(dialog, IDC_INSTALL, argv[3], directory);
    } else if (scenario == "install-missing") {
        check(press(dialog, IDC_INSTALL), "Install can be pressed");
        HWND box = nullptr;
        waitFor(
            [&] {
                for (HWND window : dialogsOf(launcher.dwProcessId))
                    if (window != dialog)
                        box = window;
                return box != nullptr;
            },
            kStartMillis);
        check(box && staticTexts(box) == "The specified file was not found.",
              "the launcher says: " + (box ? staticTexts(box) : std::string("nothing")));
        check(box && windowText(box) == "DISCMENU", "the box is the launcher's");
        check(box && press(box, IDOK), "the box is answered");
    } else {
        std::printf("unknown scenario %s\n", scenario.c_str());
        check(false, "a known scenario");
    }
    cancel(launcher, dialog);
    return checksResult();
}
