// Where the launcher finds the two programs it starts: the installed game,
// through the value its installer left in the registry, and the disc's
// installer, beside the launcher itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "windows/winpath/winpath.h"

inline constexpr std::string_view kInstaller = "SETUP.EXE";

struct GameLocation {
    std::string program;    // the game's program in the install directory
    std::string directory;  // the install directory, with its final backslash
};

// The game's place from the installer's InstallPath value as the registry
// handed it over: its data need not end with a zero byte, and ends at the
// first one. None when the value is no string, is empty, or leaves no room
// for the program's name within a Windows path.
std::optional<GameLocation> gameLocation(bool isString, std::string_view data,
                                         LeadByteTest isLeadByte);

// The installer of the disc: SETUP.EXE in the launcher's own directory, never
// one that the current directory or the search path happens to hold.
std::string installerPath(std::string_view launcherPath, LeadByteTest isLeadByte);
