// The demo world that the build packs into build/demo, for tests that run the
// whole start-up.
#pragma once

#include <filesystem>

// Copies every file of the demo world into a folder.
void copyDemoWorld(const std::filesystem::path& to);
// Copies one file of the demo world (SCRIPTS.HRS, QZV.HRS, ...) into a folder.
void copyDemoFile(const char* name, const std::filesystem::path& to);
