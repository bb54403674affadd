// A small font block made in a test from glyphs drawn as text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/graphics/font.h"

class TestFont {
public:
    struct Glyph {
        char c;
        int8_t left, advance;
        std::initializer_list<const char*> rows;  // '#' set; empty for no pixels
    };

    TestFont(uint16_t height, uint16_t baseline, std::initializer_list<Glyph> glyphs);
    const Font& font() const { return *reinterpret_cast<const Font*>(block_.data()); }

private:
    std::vector<uint8_t> block_;
};
