// Bitmap fonts: one bit a pixel, every glyph of a font side by side in one
// strip, with tables of each character's glyph column, width, left offset
// and advance. The block layout is the one fonts have in resources too.
#pragma once

#include <cstdint>

struct gPixelBuffer;

// Text style bits of a drawing port.
enum TextStyle : uint16_t {
    kTextOutline = 0x01,        // grown by a pixel all round, in the outline pen, beneath
    kTextShadow = 0x02,         // beneath everything, a pixel left and a row down
    kTextUnderline = 0x04,      // the whole text underlined
    kTextHotUnderline = 0x08,   // "_" is not drawn and the character after it is underlined
    kTextHotBackground = 0x10,  // "_" is not drawn, the character after it takes the background pen
    kTextThickOutline = 0x20,   // grown by two pixels without the corners (kTextOutline wins)
    kTextItalic = 0x80,         // slanted
};

// The font block: a header of 0x506 bytes, then the glyph strip of height
// rows of `stride` bytes. A glyph takes (width + 7) / 8 bytes of every row
// from its column on; bit 7 is its leftmost pixel.
struct [[gnu::packed]] Font {
    uint16_t height;    // rows of every glyph
    uint16_t baseline;  // the row letters stand on, from the top
    uint16_t stride;    // bytes per row of the strip
    uint16_t glyphColumn[256];
    uint8_t glyphWidth[256];
    int8_t leftOffset[256];  // from the pen to the glyph's left edge
    int8_t advance[256];     // after the glyph; left offset plus advance is the cell

    const uint8_t* strip() const { return reinterpret_cast<const uint8_t*>(this + 1); }
    int16_t cell(uint8_t c) const { return int16_t(leftOffset[c] + advance[c]); }

    // The width of a text drawn in a style; a length with bit 15 set means up
    // to the terminator. Hot-key markers are not counted.
    int16_t measureText(const char* text, int16_t length, uint16_t style) const;
    // The index of the character whose cell holds pixel x, the length when x
    // lies beyond the text.
    int16_t charIndexAt(const char* text, int16_t x, int16_t length) const;
    // The character boundary nearest to pixel x.
    int16_t nearestCharIndex(const char* text, int16_t x, int16_t length) const;
    // How much of a text fits a width on one line: answers the characters
    // the line consumes (what is drawn and the space or line end after it),
    // with the characters to draw in `count`; -1 when the rest fits.
    int16_t fitLine(const char* text, int16_t& count, uint16_t width, uint16_t style) const;

    // Glyph renderers, into a buffer with the glyph's top left at (x, y);
    // pixels that fall outside the buffer are left out. The outlines are the
    // glyph grown by one pixel all round, or by two without the corners of
    // the 5 x 5 square.
    void drawGlyph(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into, uint8_t colour) const;
    void drawGlyphOutline(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into,
                          uint8_t colour) const;
    void drawGlyphThickOutline(uint8_t c, int32_t x, int32_t y, gPixelBuffer& into,
                               uint8_t colour) const;
};
static_assert(sizeof(Font) == 0x506);

// A font block with its strip, as the built-in fonts are stored.
template <int Height, int Stride>
struct [[gnu::packed]] FontBlock {
    Font font;
    uint8_t strip[Height * Stride];
};

// A text as drawn: with the hot-key styles a "_" is dropped and marks the
// character after it.
class TextCursor {
public:
    TextCursor(const char* text, int32_t length, bool markers)
        : at_(reinterpret_cast<const uint8_t*>(text)), left_(length), markers_(markers) {}
    // The next character to draw and whether a marker came before it; false
    // at the end. `used` tells how many characters of the text it took.
    bool next(uint8_t& c, bool& marked, int32_t* used = nullptr);

private:
    const uint8_t* at_;
    int32_t left_;
    bool markers_;
};

// The length of a text: `length`, or up to the terminator when it is
// negative.
int32_t textLength(const char* text, int32_t length);

// The built-in fonts.
extern const Font& largeFont;     // 18 rows: the large texts of the game dialogs
extern const Font& dialogFont;    // 10 rows: dialog texts and button labels
extern const Font& systemFont;    // 11 rows: panels and the screen port
extern const Font& speechFont;    // 13 rows: speech text
extern const Font& documentFont;  // 10 rows: the play mode's texts, books and scrolls
