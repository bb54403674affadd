/*
 * Turns DOS file names into host paths and runs file operations on them. hostPath drops the drive,
 * starts at the root or at currentDirectory, and has matchComponent correct each component in
 * turn. The operations that take a DOS name pass it through hostPath first, so they all depend on
 * the shared currentDirectory.
 */
#include "core/platform/dospath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

std::string currentDirectory;

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The name in `folder` that equals `component` without regard to case, or
// `component` itself when there is none.
std::string matchComponent(const std::string& folder, const std::string& component) {
    // An exact match wins, so the folder is scanned only for a name that differs in case or is
    // new.
    if (component == "." || component == ".." || exists(folder + component))
        return component;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return component;
    std::string found = component;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string hostPath(std::string_view dosName) {
    // The one emulated drive is the host's file system: "C:\X" is "/X" and
    // "C:X" is "X".
    if (dosName.size() >= 2 && dosName[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(dosName[0])))
        dosName.remove_prefix(2);

    // An empty name, or a bare drive such as "C:", gives an empty path, not the current directory.
    if (dosName.empty())
        return {};
    std::string result;
    std::string component;
    size_t i = 0;
    if (dosName[0] == '\\' || dosName[0] == '/') {
        result = "/";
        i = 1;
    } else if (!currentDirectory.empty()) {
        result = currentDirectory;
        if (result.back() != '/')
            result += '/';
    }
    // The pass beyond the last character acts as a separator, so the last component is matched
    // too. Each lookup uses the folders already corrected: with currentDirectory "/games" holding
    // a folder "save", "C:SAVE\new.dat" becomes "/games/save/new.dat".
    for (; i <= dosName.size(); ++i) {
        const bool end = i == dosName.size();
        const char c = end ? '/' : dosName[i];
        if (c != '\\' && c != '/') {
            component += c;
            continue;
        }
        if (!component.empty()) {
            result += matchComponent(result, component);
            if (!end)
                result += '/';
        } else if (!end && !result.empty() && result.back() != '/') {
            result += '/';
        }
        component.clear();
    }
    return result;
}

std::FILE* dosOpen(std::string_view dosName, const char* mode) {
    return std::fopen(hostPath(dosName).c_str(), mode);
}

bool dosExists(std::string_view dosName) {
    return exists(hostPath(dosName));
}

bool dosRemove(std::string_view dosName) {
    return std::remove(hostPath(dosName).c_str()) == 0;
}

// The target is matched too, so renaming to "SAVE.DAT" replaces an existing "save.dat" and keeps
// that spelling.
bool dosRename(std::string_view from, std::string_view to) {
    return std::rename(hostPath(from).c_str(), hostPath(to).c_str()) == 0;
}

const std::string& dosCurrentDirectory() {
    return currentDirectory;
}

void setDosCurrentDirectory(std::string hostFolder) {
    currentDirectory = std::move(hostFolder);
}

bool dosChangeDirectory(std::string_view dosName) {
    const std::string path = hostPath(dosName);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error))
        return false;
    // The canonical path is absolute, so a later change of the process's directory does not affect
    // it; on failure the old directory stays.
    const std::filesystem::path folder = std::filesystem::canonical(path, error);
    if (error)
        return false;
    currentDirectory = folder.string();
    return true;
}
