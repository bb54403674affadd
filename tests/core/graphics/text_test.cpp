#include <gtest/gtest.h>

#include <string>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "tests/support/screen/testfont.h"
#include "tests/support/world/pixelart.h"

namespace {

// Cells: I 3, L 4, j 2 (its hook one pixel left of the pen), space 2.
// Rows 0 to 3 stand on the baseline row 3; row 4 is the descender.
const TestFont tiny(5, 3,
                    {{'I', 1, 2, {"#", "#", "#", "#", "."}},
                     {'L', 1, 3, {"#.", "#.", "#.", "##", ".."}},
                     {'j', -1, 3, {".#", "..", ".#", ".#", "#."}},
                     {' ', 0, 2, {}}});

// A 12 x 10 image, pens 1 (foreground), 2 (background), 3 (outline) and 4
// (shadow), the tiny font.
class TextTest : public ::testing::Test {
protected:
    TextTest() : image(12, 10) {
        port.setMap(&image.buffer());
        port.setPenState({1, 2, 3, 4, kDrawTransparent});
        port.setFont(&tiny.font());
    }
    // Draws the text with its top left at (3, 2).
    std::string draw(const char* text, uint16_t style) {
        port.setStyle(style);
        port.moveTo(3, 2);
        port.drawText(text);
        return image.text();
    }
    PixelArt image;
    gDrawPort port;
};

TEST_F(TextTest, Plain) {
    EXPECT_EQ(draw("IL", 0), art({
                                 "............",
                                 "............",
                                 "....1..1....",
                                 "....1..1....",
                                 "....1..1....",
                                 "....1..11...",
                                 "............",
                                 "............",
                                 "............",
                                 "............",
                             }));
    EXPECT_EQ(port.penPos.x, 3 + 7);
}

TEST_F(TextTest, Styles) {
    struct Case {
        const char* text;
        uint16_t style;
        std::string expected;
    };
    const Case cases[] = {
        {"IL", kTextOutline,
         art({"............", "...333333...", "...313313...", "...313313...", "...3133133..",
              "...3133113..", "...3333333..", "............", "............", "............"})},
        {"IL", kTextThickOutline,
         art({"...333333...", "..33333333..", "..33133133..", "..33133133..", "..331331333.",
              "..331331133.", "..333333333.", "...3333333..", "............", "............"})},
        // The shadow lies a pixel left and a row down, beneath the glyphs.
        {"IL", kTextShadow,
         art({"............", "............", "....1..1....", "...41.41....", "...41.41....",
              "...41.411...", "...4..44....", "............", "............", "............"})},
        // The underline row is two below the baseline, here past the glyph rows.
        {"IL", kTextUnderline,
         art({"............", "............", "....1..1....", "....1..1....", "....1..1....",
              "....1..11...", "............", "...1111111..", "............", "............"})},
        {"_IL", kTextHotUnderline,
         art({"............", "............", "....1..1....", "....1..1....", "....1..1....",
              "....1..11...", "............", "...111......", "............", "............"})},
        {"_IL", kTextHotBackground,
         art({"............", "............", "....2..1....", "....2..1....", "....2..1....",
              "....2..11...", "............", "............", "............", "............"})},
        // Each pair of rows going up leans a pixel further right.
        {"IL", kTextItalic,
         art({"............", "............", "......1..1..", ".....1..1...", ".....1..1...",
              "....1..11...", "............", "............", "............", "............"})},
        // j starts a pixel left of the pen.
        {"jI", 0,
         art({"............", "............", "...1..1.....", "......1.....", "...1..1.....",
              "...1..1.....", "..1.........", "............", "............", "............"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " style " + std::to_string(c.style));
        image = PixelArt(12, 10);
        port.setMap(&image.buffer());
        EXPECT_EQ(draw(c.text, c.style), c.expected);
    }
}

// Every mix of styles renders inside its own buffer (the sanitizer build
// checks the buffer) and lands near the pen.
TEST_F(TextTest, EveryMixOfStylesStaysNearThePen) {
    const uint16_t bits[] = {kTextOutline,      kTextShadow,        kTextUnderline,
                             kTextHotUnderline, kTextHotBackground, kTextThickOutline,
                             kTextItalic};
    for (int mix = 0; mix < 128; ++mix) {
        uint16_t style = 0;
        for (int i = 0; i < 7; ++i) {
            if (mix & (1 << i))
                style = uint16_t(style | bits[i]);
        }
        SCOPED_TRACE(style);
        PixelArt wide(40, 20);
        port.setMap(&wide.buffer());
        port.setStyle(style);
        port.moveTo(10, 6);
        port.drawText("j_IL");
        const int16_t width = tiny.font().measureText("j_IL", -1, style);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                const bool near = x >= 10 - 4 && x < 10 + width + 4 && y >= 6 - 2 && y < 6 + 5 + 4;
                if (!near) {
                    EXPECT_EQ(wide.at(x, y), 0) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(TextTest, AThickOutlinesShadowKeepsItsLowestRow) {
    // j's descender pixel lies at (2, 6); its thick outline reaches row 8,
    // and the shadow of that, a pixel left and two rows down, row 10.
    PixelArt tall(12, 12);
    port.setMap(&tall.buffer());
    port.setStyle(kTextThickOutline | kTextShadow);
    port.moveTo(3, 2);
    port.drawText("j");
    EXPECT_EQ(tall.at(1, 10), 4);
    EXPECT_EQ(tall.at(1, 11), 0);
}

TEST_F(TextTest, OpaqueTextFillsItsBoxWithTheBackgroundPen) {
    port.setMode(kDrawOpaque);
    EXPECT_EQ(draw("IL", 0), art({
                                 "............",
                                 "............",
                                 "...2122122..",
                                 "...2122122..",
                                 "...2122122..",
                                 "...2122112..",
                                 "...2222222..",
                                 "............",
                                 "............",
                                 "............",
                             }));
}

TEST_F(TextTest, ThePenAdvancesOverTextOutsideTheClip) {
    port.setClip({7, 0, 5, 10});
    const std::string drawn = draw("IL", 0);
    EXPECT_EQ(drawn.substr(0, 13 * 6), art({"............", "............", ".......1....",
                                            ".......1....", ".......1....", ".......11..."}));
    EXPECT_EQ(port.penPos.x, 10);
    // Wholly left of the clip, or right of it: nothing drawn, the pen moves on.
    port.setClip({11, 0, 1, 10});
    port.moveTo(0, 0);
    port.drawText("IL");
    EXPECT_EQ(port.penPos.x, 7);
    port.moveTo(12, 0);
    port.drawText("IL");
    EXPECT_EQ(port.penPos.x, 19);
    EXPECT_EQ(image.text(), drawn);
    // An empty text leaves the pen; a length stops short of the terminator.
    port.drawText("");
    EXPECT_EQ(port.penPos.x, 19);
    port.drawText("ILI", 2);
    EXPECT_EQ(port.penPos.x, 26);
}

TEST_F(TextTest, BoxedTextIsPlacedByItsFlagsAndClippedToTheBox) {
    port.drawTextInBox("IL", -1, {0, 0, 12, 10}, 0, {0, 0});
    EXPECT_EQ(port.penPos.x, 2 + 7);
    EXPECT_EQ(port.penPos.y, 2);
    // Right and bottom with margins: the text starts left of the box, which
    // cuts it; the port's clip comes back afterwards.
    image = PixelArt(12, 10);
    port.setMap(&image.buffer());
    port.drawTextInBox("LL", -1, {0, 0, 5, 9}, 0x02 | 0x08, {1, 1});
    EXPECT_EQ(image.text(), art({"............", "............", "............", ".1..........",
                                 ".1..........", ".1..........", ".11.........", "............",
                                 "............", "............"}));
    EXPECT_EQ(port.clip.width, 12);
}

}  // namespace
