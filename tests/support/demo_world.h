// The demo world that the build packs into build/demo, for tests that run the
// whole start-up.
#pragma once

#include <filesystem>

// Copies the demo world's files into a folder, without its videos: the copy's
// settings switch the videos off.
void copyDemoWorld(const std::filesystem::path& to);
// Copies the demo's videos into a folder that holds a copy of the demo world,
// and switches them on in its settings.
void copyDemoVideos(const std::filesystem::path& to);
// Copies one file of the demo world (SCRIPTS.HRS, QZV.HRS, ...) into a folder.
void copyDemoFile(const char* name, const std::filesystem::path& to);
