/*
 * Builds a font in one block of bytes, the header first and the pixel rows right behind it. Glyphs
 * lie side by side in each row, every one starting on a whole byte, so together they must fit the
 * 16 bytes of a row.
 */
#include "tests/support/screen/testfont.h"

#include <cstring>
#include <new>

TestFont::TestFont(uint16_t height, uint16_t baseline, std::initializer_list<Glyph> glyphs) {
    const uint16_t stride = 16;
    block_.assign(sizeof(Font) + size_t(height) * stride, 0);
    Font* font = new (block_.data()) Font{};
    font->height = height;
    font->baseline = baseline;
    font->stride = stride;
    uint16_t column = 0;
    for (const Glyph& glyph : glyphs) {
        const auto c = uint8_t(glyph.c);
        // The first row sets the width for the whole glyph, so the other rows must be at least as
        // long.
        const size_t width = glyph.rows.size() ? std::strlen(*glyph.rows.begin()) : 0;
        font->glyphColumn[c] = column;
        font->glyphWidth[c] = uint8_t(width);
        font->leftOffset[c] = glyph.left;
        font->advance[c] = glyph.advance;
        int row = 0;
        for (const char* bits : glyph.rows) {
            for (size_t x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 in a glyph at column 2 sets 0x20
                // in byte 3 of the row.
                if (bits[x] == '#')
                    block_[sizeof(Font) + row * stride + column + x / 8] |=
                        uint8_t(0x80 >> (x % 8));
            }
            ++row;
        }
        // Widths round up to whole bytes, so 10 pixels take 2 columns.
        column = uint16_t(column + (width + 7) / 8);
    }
}
