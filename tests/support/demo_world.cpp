#include "tests/support/demo_world.h"

// The build's own files share the folder; only the world's files are taken.
void copyDemoWorld(const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(QZV2_DEMO_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "cmake_install.cmake")
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

void copyDemoFile(const char* name, const std::filesystem::path& to) {
    std::filesystem::copy_file(std::filesystem::path(QZV2_DEMO_DIR) / name, to / name,
                               std::filesystem::copy_options::overwrite_existing);
}
