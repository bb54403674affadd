// The fuzz targets work in a fresh folder of their own, entered once on the
// first input and removed when the run ends. The corpus folders and the
// artifact prefix must therefore be given as absolute paths.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/mainloop.h"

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

// The scratch folder entered, with the game's messages, which a bad file
// raises by the thousand, dropped.
inline void enterFuzzFolder() {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook([](const char*) {});
}

// One input of a target, from its start to its end. A fatal report (the
// game heap's on a block freed twice, say) writes the error log, blanks the
// display and returns, and the run goes on as if nothing had happened; so
// the end of the input makes it a finding, with the text that it logged.
class [[nodiscard]] FuzzInput {
public:
    FuzzInput() {
        enterFuzzFolder();
        runSucceeded = 1;
        std::remove(kErrorLogFile);
    }
    ~FuzzInput() {
        if (runSucceeded)
            return;
        std::cerr << "the input ends in a fatal report:\n"
                  << std::ifstream(kErrorLogFile).rdbuf() << "\n";
        std::abort();
    }
    FuzzInput(const FuzzInput&) = delete;
    FuzzInput& operator=(const FuzzInput&) = delete;
};

// The start of an input: `const FuzzInput input = startFuzzInput();` at the
// top of the target, so that the guard lasts to the input's end.
inline FuzzInput startFuzzInput() {
    return {};
}
