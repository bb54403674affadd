/*
 * Finds the installed game by opening the registry keys one below the other, reading the install
 * path from the last and checking that the program is on the disk. A failure at any of these steps
 * gives an empty result.
 */
#include "windows/launcher/win32/registry.h"

#include <io.h>

#include <vector>

namespace {

constexpr const char* kBoxTitle = "Windows 95 Registry";
constexpr const char* kKeyPath[] = {"SOFTWARE", "Harrowen Orvel Inc", "Brindlemoor II", "1.0"};
constexpr const char* kValueName = "InstallPath";

bool isLeadByte(unsigned char c) {
    return IsDBCSLeadByte(c);
}

// The value under the opened key "1.0". One byte more than the longest
// path is asked for, so that a longer value cannot pass for a whole one.
std::optional<GameLocation> readInstallPath(HKEY key) {
    DWORD type = 0;
    char data[kMaxPath + 1];
    // Goes in as the room in the buffer and comes back as the bytes stored. A value that does not
    // fit makes the query fail, and the game counts as not installed.
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return gameLocation(type == REG_SZ, std::string_view(data, size), isLeadByte);
}

}  // namespace

std::optional<GameLocation> findInstalledGame(HWND owner) {
    std::vector<HKEY> opened;
    HKEY parent = HKEY_LOCAL_MACHINE;
    for (const char* name : kKeyPath) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(parent, name, 0, KEY_READ, &key) != ERROR_SUCCESS) {
            // Only a failure on the first key, SOFTWARE, is reported. A later key that will not
            // open ends the walk quietly, as on a machine without the game.
            if (opened.empty())
                MessageBoxA(owner,
                            "Your Windows 95 Registry appears to be seriously damaged.  Unable to "
                            "open Registry Key 'SOFTWARE'!",
                            kBoxTitle, MB_OK);
            break;
        }
        opened.push_back(key);
        parent = key;
    }
    std::optional<GameLocation> game;
    // The last opened key is the right one only if the whole path was opened.
    if (opened.size() == std::size(kKeyPath))
        game = readInstallPath(opened.back());
    for (auto key = opened.rbegin(); key != opened.rend(); ++key)
        if (RegCloseKey(*key) != ERROR_SUCCESS)
            MessageBoxA(owner, "An error occurred closing a registry key.", kBoxTitle, MB_OK);
    // Mode 0 asks only whether the file exists, so a value left behind by a deleted game does not
    // count.
    if (game && _access(game->program.c_str(), 0) != 0)
        game.reset();
    return game;
}
