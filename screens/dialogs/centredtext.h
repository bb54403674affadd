// A block of up to 16 lines centred in a box, as the message boxes and the
// placards show their texts.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class gDrawPort;
struct Font;

struct CentredText {
    static constexpr int kMostLines = 16;
    static constexpr int kBufferSize = 512;  // 511 characters and the terminator

    // Cuts the text (its first 511 characters) into lines at its line ends
    // and places each line centred in the box; the block is centred too but
    // never starts above the box, and lines that would start in its last
    // line height are dropped. A null text gives no line.
    void layout(const char* text, const Font& font, const Rect16& box);
    // Draws the lines outlined, in the normal pens, with `at` added to their
    // places.
    void draw(gDrawPort& port, Point16 at, const Font& font, const uint8_t pens[6]) const;

    int16_t lineCount = 0;
    Point16 positions[kMostLines] = {};
    const char* lines[kMostLines] = {};
    char buffer[kBufferSize] = {};
};
