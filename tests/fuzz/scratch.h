// The fuzz targets that read files work in a fresh folder of their own,
// entered once on the first input and removed when the run ends. The
// corpus folders and the artifact prefix must therefore be given as absolute
// paths.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/errors/errors.h"

inline std::string& scratchFolder() {
    static std::string path;
    return path;
}

inline bool enterScratchFolder() {
    static const bool entered = [] {
        char pattern[] = "/tmp/qzv2-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            return false;
        scratchFolder() = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return chdir(pattern) == 0;
    }();
    return entered;
}

// The start of an input of a target that reads files: in the scratch folder,
// with the game's messages, which a bad file raises by the thousand, dropped.
inline void startFuzzInput() {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook([](const char*) {});
}
