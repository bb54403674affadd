/*
 * Ties the launcher together: a named mutex keeps a second copy out, the modal dialog runs inside
 * InitInstance, and its buttons come back here as play and install. The game's place is kept
 * between calls, so play works from what the last refreshInstallState found.
 */
#include "windows/launcher/win32/launcherapp.h"

#include <shellapi.h>

#include <string>

#include "windows/launcher/launcherrors.h"
#include "windows/launcher/win32/launcherdialog.h"
#include "windows/launcher/win32/registry.h"
#include "windows/launcher/win32/singleinstance.h"

namespace {

bool isLeadByte(unsigned char c) {
    return IsDBCSLeadByte(c);
}

// The launcher's own path, however long.
std::string modulePath() {
    std::string path(kMaxPath, '\0');
    for (;;) {
        // A buffer that is too small is filled to the brim and its own size returned, so only a
        // shorter length proves the path whole. Otherwise the buffer doubles and the call is made
        // again.
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void showLaunchError(HWND owner, INT_PTR result) {
    MessageBoxA(owner, launchErrorText(result), "DISCMENU", MB_OK | MB_ICONSTOP);
}

void launch(HWND owner, const std::string& program, const char* directory) {
    // The handle that ShellExecute returns is really a number; 32 or less means failure.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, program.c_str(), nullptr, directory, SW_SHOW));
    if (result <= 32)
        showLaunchError(owner, result);
}

}  // namespace

void LauncherApp::InitInstance() {
    mutex_ = acquireSingleInstanceMutex(kLauncherMutex);
    if (!mutex_)
        return;
    LauncherDialog dialog(*this, "QZV2 CD-ROM");
    dialog.DoModal();
}

void LauncherApp::ExitInstance() {
    // After a refused start the mutex is null, which the release ignores.
    releaseSingleInstanceMutex(mutex_);
    mutex_ = nullptr;
}

bool LauncherApp::refreshInstallState(HWND owner) {
    game_ = findInstalledGame(owner);
    return game_.has_value();
}

void LauncherApp::play(HWND owner) {
    if (game_)
        launch(owner, game_->program, game_->directory.c_str());
}

void LauncherApp::install(HWND owner) {
    launch(owner, installerPath(modulePath(), isLeadByte), nullptr);
}
