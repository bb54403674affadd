/*
 * Works out the paths of the installed game and of the disc's installer from plain strings, with
 * no system calls of its own.
 */
#include "windows/launcher/programs.h"

std::optional<GameLocation> gameLocation(bool isString, std::string_view data,
                                         LeadByteTest isLeadByte) {
    if (!isString)
        return std::nullopt;
    // With no zero byte, find gives npos and substr keeps the whole of the data.
    const std::string_view path = data.substr(0, data.find('\0'));
    if (path.empty())
        return std::nullopt;
    GameLocation location;
    location.directory = withFinalBackslash(path, isLeadByte);
    location.program = location.directory + std::string(kGameProgram);
    if (location.program.size() >= kMaxPath)
        return std::nullopt;
    return location;
}

std::string installerPath(std::string_view launcherPath, LeadByteTest isLeadByte) {
    return std::string(splitPath(launcherPath, isLeadByte).directory) + std::string(kInstaller);
}
