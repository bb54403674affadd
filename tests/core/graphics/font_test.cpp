#include "core/graphics/font.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen/testfont.h"

namespace {

TEST(BuiltInFontTest, HeadersMetricsAndGlyphsFitTheirStrips) {
    struct Case {
        const Font& font;
        uint16_t height, baseline, stride;
    };
    const Case cases[] = {
        {largeFont, 18, 13, 388},  {dialogFont, 10, 7, 192},   {systemFont, 11, 8, 190},
        {speechFont, 13, 10, 328}, {documentFont, 10, 8, 188},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.font.height, c.height);
        EXPECT_EQ(c.font.baseline, c.baseline);
        EXPECT_EQ(c.font.stride, c.stride);
        for (int ch = 0; ch < 256; ++ch) {
            const int bytes = (c.font.glyphWidth[ch] + 7) / 8;
            EXPECT_LE(c.font.glyphColumn[ch] + bytes, c.stride) << ch;
            // Every printable character takes room and shows something.
            if (ch > ' ' && ch < 127) {
                EXPECT_GT(c.font.cell(uint8_t(ch)), 0) << char(ch);
                EXPECT_GT(c.font.glyphWidth[ch], 0) << char(ch);
            }
        }
    }
    EXPECT_EQ(systemFont.glyphWidth['A'], 7);
    EXPECT_EQ(systemFont.leftOffset['A'], 0);
    EXPECT_EQ(systemFont.advance['A'], 7);
    EXPECT_EQ(systemFont.glyphWidth['B'], 5);
    EXPECT_EQ(systemFont.leftOffset['B'], 1);
    EXPECT_EQ(systemFont.advance['B'], 6);
    EXPECT_EQ(systemFont.glyphWidth[' '], 0);
    EXPECT_EQ(systemFont.advance[' '], 3);
}

TEST(FontMeasureTest, StylesWidenTheText) {
    EXPECT_EQ(systemFont.measureText("AB", -1, 0), 14);
    EXPECT_EQ(systemFont.measureText("AB", -1, kTextOutline), 16);
    EXPECT_EQ(systemFont.measureText("AB", -1, kTextOutline | kTextShadow), 17);
    EXPECT_EQ(systemFont.measureText("AB", -1, kTextThickOutline | kTextOutline), 16);
    EXPECT_EQ(systemFont.measureText("AB", -1, kTextThickOutline), 18);
    EXPECT_EQ(systemFont.measureText("AB", -1, kTextItalic), 14 + 1 + 4);
    EXPECT_EQ(systemFont.measureText("ABAB", 2, 0), 14);
    // Hot-key markers are not measured.
    EXPECT_EQ(systemFont.measureText("_File", -1, kTextHotUnderline),
              systemFont.measureText("File", -1, 0));
    EXPECT_EQ(systemFont.measureText("_File", -1, kTextHotBackground),
              systemFont.measureText("File", -1, 0));
    EXPECT_GT(systemFont.measureText("_File", -1, 0), systemFont.measureText("File", -1, 0));
}

TEST(FontMeasureTest, CharacterPositions) {
    // Cells of 3, 4 and 2 pixels.
    const TestFont tiny(5, 3,
                        {{'I', 1, 2, {"#", "#", "#", "#", "."}},
                         {'L', 1, 3, {"#.", "#.", "#.", "##", ".."}},
                         {' ', 0, 2, {}}});
    const Font& font = tiny.font();
    struct Case {
        int16_t x, at, nearest;
    };
    // I covers pixels 0 to 2, L 3 to 6, the space 7 and 8; a character is
    // passed once x reaches half its cell (halved downwards).
    const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 1}, {3, 1, 1},
                          {5, 1, 2},  {6, 1, 2}, {7, 2, 2}, {8, 2, 3}, {40, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(font.charIndexAt("IL ", c.x, -1), c.at) << c.x;
        EXPECT_EQ(font.nearestCharIndex("IL ", c.x, 3), c.nearest) << c.x;
    }
}

TEST(FontFitTest, LinesBreakAfterTheLastWordThatFits) {
    const auto width = [](const char* text) {
        return uint16_t(systemFont.measureText(text, -1, 0));
    };
    struct Case {
        const char* text;
        uint16_t width;
        int16_t result, count;
    };
    const Case cases[] = {
        {"one two three", width("one two"), 8, 7},
        {"one two three", width("one two three"), -1, 13},
        {"one two three", uint16_t(width("one two") - 1), 4, 3},
        // A line end ends the line when the text up to it fits.
        {"one\ntwo three", width("one two three"), 4, 3},
        {"one two\nthree", width("one two"), 8, 7},
        // A word wider than the line: as much of it as fits, nothing to skip.
        {"unbreakable", width("unbre"), 5, 5},
        // Not even one character fits: one is taken all the same.
        {"wide", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t count = -5;
        EXPECT_EQ(systemFont.fitLine(c.text, count, c.width, 0), c.result);
        EXPECT_EQ(count, c.count);
    }
}

}  // namespace
