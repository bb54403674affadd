// The fuzz targets that read files work in a fresh folder of their own,
// entered once on the first input.
#pragma once

#include <unistd.h>

#include <cstdlib>

inline bool enterScratchFolder() {
    static const bool entered = [] {
        char pattern[] = "/tmp/qzv2-fuzz-XXXXXX";
        return mkdtemp(pattern) && chdir(pattern) == 0;
    }();
    return entered;
}
