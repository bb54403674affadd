// The launcher's dialog: the picture, Install, Play the Game (enabled while
// the game is installed) and Cancel.
#pragma once

#include <windows.h>

class LauncherApp;

class LauncherDialog {
public:
    LauncherDialog(LauncherApp& app, const char* caption);

    // Runs the dialog until the player cancels it.
    void DoModal();

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnInitDialog();
    void OnShowWindow();
    void OnPlay();
    void OnInstall();
    void OnCancel();
    void refreshPlayButton();
    void centre();

    LauncherApp& app_;
    const char* caption_;
    HICON icon_;
    HWND window_ = nullptr;
};
