#include "tests/support/demo_world.h"

#include <fstream>
#include <string>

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
