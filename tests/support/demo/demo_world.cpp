#include "tests/support/demo/demo_world.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/lib/resources/hresdesc.h"

namespace {

// Puts [Options] Videos=0 or 1 in the copy's settings.
void switchVideos(const std::filesystem::path& folder, bool on) {
    const std::filesystem::path path = folder / "QZV2.INI";
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.starts_with("Videos="))
            continue;
        text += line + "\n";
        if (line == "[Options]")
            text += on ? "Videos=1\n" : "Videos=0\n";
    }
    in.close();
    std::ofstream(path) << text;
}

// Sets a word of a record in the description's line "bytes <resource>
// <hex>...", written again as one run of hex digits.
bool setRecordWord(std::string& description, const RecordWord& word) {
    const int size = std::strcmp(word.resource, "ACTO") == 0 ? 91 : 19;
    const std::string prefix = std::string("\nbytes ") + word.resource + " ";
    const size_t start = description.find(prefix);
    if (start == std::string::npos)
        return false;
    const size_t from = start + prefix.size();
    const size_t end = description.find('\n', from);
    std::string hex = description.substr(from, end - from);
    std::erase(hex, ' ');
    if (word.index < 0 || word.offset < 0 || word.offset + 2 > size ||
        2 * size_t((word.index + 1) * size) > hex.size())
        return false;
    const size_t at = 2 * size_t(word.index * size + word.offset);
    char digits[5];
    std::snprintf(digits, sizeof digits, "%02x%02x", word.value & 0xFF, word.value >> 8);
    hex.replace(at, 4, digits);
    description.replace(from, end - from, hex);
    return true;
}

}  // namespace

void copyDemoVideos(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(QZV2_DEMO_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".SMK")
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    switchVideos(to, true);
}

// The build's own files share the folder, and so do the saves of games
// played there; only the world's files and the drivers' set-up are taken.
// The settings come from the demo's sources: the built folder's copy is the
// one a game played there writes its options and last game into.
void copyDemoWorld(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(QZV2_DEMO_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".HRS")
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::filesystem::path(QZV2_SOURCE_DIR) / "demo" / "QZV2.INI",
                               to / "QZV2.INI", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(std::filesystem::path(QZV2_DEMO_DIR) / "DRIVERS", to / "DRIVERS",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    switchVideos(to, false);
}

void copyDemoFile(const char* name, const std::filesystem::path& to) {
    std::filesystem::copy_file(std::filesystem::path(QZV2_DEMO_DIR) / name, to / name,
                               std::filesystem::copy_options::overwrite_existing);
}

bool packDemoObjectFile(const std::filesystem::path& to,
                        const std::function<bool(std::string& description)>& edit) {
    std::ifstream source(std::filesystem::path(QZV2_SOURCE_DIR) / "demo" / "resfiles" / "QZV.txt");
    std::string description((std::istreambuf_iterator<char>(source)),
                            std::istreambuf_iterator<char>());
    if (!edit(description))
        return false;
    std::ofstream(to / "QZV.txt") << description;
    try {
        packResourceFile((to / "QZV.txt").string(), (to / "QZV.HRS").string());
    } catch (const HresError&) {
        return false;
    }
    return true;
}

bool packDemoRecords(const std::filesystem::path& to, const std::vector<RecordWord>& words) {
    return packDemoObjectFile(to, [&](std::string& description) {
        for (const RecordWord& word : words)
            if (!setRecordWord(description, word))
                return false;
        return true;
    });
}
