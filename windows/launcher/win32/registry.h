// The installed game, found through the value that its installer writes:
// HKEY_LOCAL_MACHINE\SOFTWARE\Harrowen Orvel Inc\Brindlemoor II\1.0,
// InstallPath.
#pragma once

#include <windows.h>

#include <optional>

#include "windows/launcher/programs.h"

// The game's place when the value is there and its program exists. A
// registry that cannot be read is told to the player in boxes owned by
// `owner`.
std::optional<GameLocation> findInstalledGame(HWND owner);
