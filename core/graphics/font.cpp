/*
 * Measures text, breaks it into lines and draws glyphs from a one-bit strip. measureText walks a
 * text through TextCursor, which drops hot-key markers, and fitLine tries prefixes of a text with
 * measureText. charIndexAt and nearestCharIndex add up the cells of the raw bytes, so there a "_"
 * has its own cell. Both outline renderers call drawGlyph at shifted places.
 */
#include "core/graphics/font.h"

#include <cstdlib>
#include <cstring>

#include "core/graphics/drawport.h"

namespace {

// A text 40000 pixels wide comes out of measureText as -25536 and reads as 40000 again here;
// compared signed, it would pass for fitting.
bool fits(int16_t measured, uint16_t width) {
    // Measures are compared as unsigned 16-bit numbers.
    return uint16_t(measured) <= width;
}

const char* find(const char* from, const char* end, char c) {
    return static_cast<const char*>(std::memchr(from, c, size_t(end - from)));
}

}  // namespace

int32_t textLength(const char* text, int32_t length) {
    return length < 0 ? int32_t(std::strlen(text)) : length;
}

// With markers on, "a_b" takes two calls: a with `used` 1, then b with `marked` set and `used` 2.
// Of "__" the second underscore is drawn, as a marked character.
bool TextCursor::next(uint8_t& c, bool& marked, int32_t* used) {
    const int32_t before = left_;
    marked = false;
    if (left_ > 0 && markers_ && *at_ == '_') {
        ++at_;
        --left_;
        marked = true;
    }
    // A marker at the very end has nothing to mark: `c` is left alone, though `used` still counts
    // the marker.
    if (left_ <= 0) {
        if (used)
            *used = before - left_;
        return false;
    }
    c = *at_++;
    --left_;
    if (used)
        *used = before - left_;
    return true;
}

int16_t Font::measureText(const char* text, int16_t length, uint16_t style) const {
    const bool markers = style & (kTextHotUnderline | kTextHotBackground);
    TextCursor cursor(text, textLength(text, length), markers);
    int32_t width = 0;
    uint8_t c;
    bool marked;
    while (cursor.next(c, marked))
        width += cell(c);
    // The slant gains a pixel for every two rows, figured apart below and above the baseline:
    // height 11 and baseline 8 give 1 + 4 = 5.
    if (style & kTextItalic)
        width += (height - baseline - 1) / 2 + (baseline + 1) / 2;
    if (style & kTextOutline)
        width += 2;
    else if (style & kTextThickOutline)
        width += 4;
    if (style & kTextShadow)
        width += 1;
    return int16_t(width);
}

int16_t Font::charIndexAt(const char* text, int16_t x, int16_t length) const {
    const int32_t count = textLength(text, length);
    int32_t right = 0;
    for (int32_t i = 0; i < count; ++i) {
        right += cell(uint8_t(text[i]));
        if (right > x)
            return int16_t(i);
    }
    return int16_t(count);
}

int16_t Font::nearestCharIndex(const char* text, int16_t x, int16_t length) const {
    const int32_t count = textLength(text, length);
    int32_t i = 0;
    // The distance from the current character's left edge to x. With cells of 6, x = 2 gives index
    // 0, while x = 3 is not below half the width and gives 1.
    int32_t left = x;
    while (i < count) {
        const int32_t width = cell(uint8_t(text[i]));
        if (left < width / 2)
            break;
        left -= width;
        ++i;
    }
    return int16_t(i);
}

int16_t Font::fitLine(const char* text, int16_t& count, uint16_t width, uint16_t style) const {
    const int32_t length = int32_t(std::strlen(text));
    const char* end = text + length;
    // Prefixes are measured from the start of the line, since slant, outline and shadow add their
    // width once a line, not once a word.
    auto measureTo = [&](const char* stop) {
        return measureText(text, int16_t(stop - text), style);
    };
    if (!find(text, end, '\n') && fits(measureTo(end), width)) {
        count = int16_t(length);
        return -1;
    }
    const char* accepted = nullptr;  // the space after the last word that fits
    const char* word = text;
    for (;;) {
        const char* space = find(word, end, ' ');
        const char* newline = find(word, end, '\n');
        if (newline && (!space || newline < space) && fits(measureTo(newline), width)) {
            count = int16_t(newline - text);
            return int16_t(count + 1);
        }
        // With cells of 5, no styles and a width of 27, "ab cd ef" has its spaces at 10 and 25
        // pixels, both accepted. Then no space is left, so `count` becomes 5 and the answer 6.
        if (!space || !fits(measureTo(space), width))
            break;
        accepted = space;
        word = space + 1;
    }
    if (accepted) {
        count = int16_t(accepted - text);
        return int16_t(count + 1);
    }
    // Not even the first word fits: as much of it as does, but always one
    // character, so that a caller breaking a text into lines gets on.
    int32_t n = length;
    while (n > 1 && !fits(measureText(text, int16_t(n), style), width))
        --n;
    count = int16_t(n);
    return int16_t(n);
}

void Font::drawGlyph(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into, uint8_t colour) const {
    const int32_t width = glyphWidth[c];
    const int32_t column = glyphColumn[c];
    // A glyph that would reach past its strip's rows is not drawn.
    if (width == 0 || column + (width + 7) / 8 > stride)
        return;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t py = y + row;
        if (py < 0 || py >= into.size.y)
            continue;
        const uint8_t* bits = strip() + row * stride + column;
        uint8_t* out = into.data + py * into.size.x;
        for (int32_t i = 0; i < width; ++i) {
            const int32_t px = x + i;
            // For i = 9 this tests bit 0x40 of the second byte. Clear bits write nothing, so what
            // lies beneath stays visible.
            if ((bits[i >> 3] & (0x80 >> (i & 7))) && px >= 0 && px < into.size.x)
                out[px] = colour;
        }
    }
}

// Nine copies, the unshifted one included, make a filled shape, so the glyph itself has to be
// drawn afterwards to show in its own pen.
void Font::drawGlyphOutline(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into,
                            uint8_t colour) const {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
            drawGlyph(c, x + dx, y + dy, into, colour);
    }
}

void Font::drawGlyphThickOutline(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into,
                                 uint8_t colour) const {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (std::abs(dx) != 2 || std::abs(dy) != 2)
                drawGlyph(c, x + dx, y + dy, into, colour);
        }
    }
}
