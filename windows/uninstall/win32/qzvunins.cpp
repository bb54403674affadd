// QZVUNINS.DLL, the uninstall hook. The uninstaller calls UninstInitialize
// as it starts to remove the game; the hook then offers to remove the saved
// games as well, which the game wrote after its installation and which the
// uninstaller therefore does not know of.
#include <windows.h>

#include <string>
#include <vector>

#include "windows/uninstall/savedgames.h"

namespace {

constexpr const char* kTitle = "Brindlemoor II -- The Quorvath";
constexpr const char* kQuestion =
    "Do you wish to remove your saved games as well?\n\nNote that if you select 'Yes' then "
    "reinstall the game later,\n  you will have to restart from the beginning?";

bool isLeadByte(unsigned char c) {
    return IsDBCSLeadByte(c);
}

std::vector<std::string> filesIn(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// A saved game that cannot be deleted is passed over without a word.
void deleteSavedGame(const std::string& path) {
    DeleteFileA(path.c_str());
}

void offerToRemoveSavedGames() {
    const std::vector<std::string> saves =
        savedGamesToRemove(GetCommandLineA(), isLeadByte, filesIn);
    if (saves.empty())
        return;
    if (MessageBoxA(GetFocus(), kQuestion, kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        for (const std::string& path : saves)
            deleteSavedGame(path);
    } else {
        MessageBoxA(GetFocus(), "Save files will remain", "", MB_OK);
    }
}

}  // namespace

extern "C" {

// The three arguments are the uninstaller's and mean nothing here. Nothing
// is thrown into the uninstaller: short of memory, the saves stay.
__declspec(dllexport) LONG WINAPI UninstInitialize(DWORD, DWORD, DWORD) {
    try {
        offerToRemoveSavedGames();
    } catch (...) {
    }
    return 0;
}

__declspec(dllexport) LONG WINAPI UninstUnInitialize(DWORD, DWORD, DWORD) {
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
}
