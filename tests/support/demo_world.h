// The demo world that the build packs into build/demo, for tests that run the
// whole start-up.
#pragma once

#include <filesystem>

// Copies every file of the demo world into a folder.
void copyDemoWorld(const std::filesystem::path& to);
