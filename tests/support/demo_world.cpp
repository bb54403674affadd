#include "tests/support/demo_world.h"

// The build's own files share the folder, and so do the saves of games
// played there; only the world's files and the drivers' set-up are taken.
void copyDemoWorld(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(QZV2_DEMO_DIR))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".HRS" || entry.path().filename() == "QZV2.INI"))
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(std::filesystem::path(QZV2_DEMO_DIR) / "DRIVERS", to / "DRIVERS",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

void copyDemoFile(const char* name, const std::filesystem::path& to) {
    std::filesystem::copy_file(std::filesystem::path(QZV2_DEMO_DIR) / name, to / name,
                               std::filesystem::copy_options::overwrite_existing);
}
