// DISCMENU's application: it keeps to one running copy, shows the dialog,
// and starts the disc's installer or the installed game.
#pragma once

#include <windows.h>

#include <optional>

#include "windows/launcher/programs.h"

class LauncherApp {
public:
    explicit LauncherApp(HINSTANCE instance) : instance_(instance) {}

    // Shows the dialog until the player closes it; a second copy of the
    // launcher ends here without a word.
    void InitInstance();
    void ExitInstance();

    // Looks the game up again; whether it is installed.
    bool refreshInstallState(HWND owner);
    void play(HWND owner);
    void install(HWND owner);

    HINSTANCE instance() const { return instance_; }

private:
    HINSTANCE instance_;
    HANDLE mutex_ = nullptr;
    std::optional<GameLocation> game_;
};
