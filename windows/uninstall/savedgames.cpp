/*
 * Builds the list of saves to delete from the uninstaller's command line. The directory named
 * there counts only if its listing holds the game's program, and bare names that pass the name
 * test are then joined to it.
 */
#include "windows/uninstall/savedgames.h"

#include <algorithm>

#include "windows/uninstall/gamedirectory.h"

bool isSavedGameName(std::string_view fileName) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return fileName.size() == 7 && std::all_of(fileName.begin(), fileName.begin() + 3, isDigit) &&
           sameFileName(fileName.substr(3), ".SAV");
}

std::vector<std::string> savedGamesToRemove(std::string_view commandLine, LeadByteTest isLeadByte,
                                            const ListFiles& listFiles) {
    const std::string directory = getGameDirectoryFromCommandLine(commandLine, isLeadByte);
    // Listing an empty directory would search the current one.
    if (directory.empty())
        return {};
    const std::vector<std::string> names = listFiles(directory);
    const bool gameDirectory = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return sameFileName(name, kGameProgram);
    });
    std::vector<std::string> saves;
    if (!gameDirectory)
        return saves;
    for (const std::string& name : names)
        if (isSavedGameName(name))
            saves.push_back(directory + name);
    return saves;
}
