// The last frame a host was given, kept so that it can be written as a PNG
// screenshot at any time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/platform/host.h"

namespace host {

class LastFrame {
public:
    void keep(const uint8_t* pixels, const Colour* palette);

    bool empty() const { return pixels_.empty(); }
    // 640x480 palette indices, row by row; null before the first frame.
    const uint8_t* pixels() const { return empty() ? nullptr : pixels_.data(); }
    const Colour* palette() const { return palette_.data(); }

    // Writes an 8-bit palette PNG (writePalettePng); false when
    // there is no frame yet or the file cannot be written.
    bool writePng(const char* path) const;

private:
    std::vector<uint8_t> pixels_;
    std::array<Colour, 256> palette_{};
};

}  // namespace host
