/*
 * Draws through ports into small memory images and compares the result, as text, with pictures in
 * which a dot is pixel value 0 and a digit is its own value. A port adds its origin to the
 * coordinates it is given and cuts drawing to its clip, while pens and mode stay set until
 * changed. Several tests draw more than once into one image, so their later pictures include what
 * the earlier calls left.
 */
#include "core/graphics/drawport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/support/world/pixelart.h"

namespace {

// A port over a small image; the pens are 5 (foreground) and 6 (background).
class MemoryPortTest : public ::testing::Test {
protected:
    explicit MemoryPortTest(PixelArt start = PixelArt(8, 4)) : image(start) {
        port.setMap(&image.buffer());
        port.setColor(5);
        port.setBgColor(6);
    }
    PixelArt image;
    gDrawPort port;
};

TEST_F(MemoryPortTest, CopiesInEachDrawMode) {
    const PixelArt source = {"1.2", "3.."};
    struct Case {
        int8_t mode;
        std::string expected;
    };
    // The destination starts as all 7s and the copy is 3 wide, so the fourth column stays 7. Zeros
    // in the source are skipped except in the opaque mode, which writes them. The complement mode
    // takes only the shape of the source and XORs the pen: 7 ^ 5 = 2 wherever the source is not
    // zero. Mode 4 draws nothing.
    const Case cases[] = {
        {kDrawTransparent, art({"1727", "3777"})},
        {kDrawColour, art({"5757", "5777"})},
        {kDrawOpaque, art({"1.27", "3..7"})},
        {kDrawComplement, art({"2727", "2777"})},
        {4, art({"7777", "7777"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        PixelArt dest(4, 2, 7);
        gDrawPort p;
        p.setMap(&dest.buffer());
        p.setColor(5);
        p.setMode(c.mode);
        p.bltPixels(source.buffer(), 0, 0, 0, 0, 3, 2);
        EXPECT_EQ(dest.text(), c.expected);
    }
}

TEST_F(MemoryPortTest, FillsAndLinesUseTheForegroundPenOrXorInModeThree) {
    port.fillRect({1, 1, 3, 2});
    port.hLine(5, 0, 3);
    port.vLine(7, 1, 9);  // rows past the clip are cut
    EXPECT_EQ(image.text(), art({".....555", ".555...5", ".555...5", ".......5"}));

    // XOR with pen 7 turns the zeros into 7 and the 5s left by the first half into 5 ^ 7 = 2, so
    // the order of the two halves matters.
    port.setMode(kDrawComplement);
    port.setColor(7);
    port.fillRect({0, 0, 3, 2});
    // Partly left of the clip: only the clipped part is XORed.
    port.hLine(-2, 3, 4);
    port.line(3, 3, 6, 3);
    EXPECT_EQ(image.text(), art({"777..555", "7225...5", ".555...5", "77.77775"}));
}

TEST_F(MemoryPortTest, LinesIncludeBothEndsAndStepOnlyPastTies) {
    struct Case {
        Point16 from, to;
        std::string expected;
    };
    // The first two cases join the same points but differ, because a tie stays on the row the line
    // comes from. From (0, 0) to (4, 2), x = 1 is at height 0.5 and stays on row 0; drawn back
    // from (4, 2), x = 3 is at height 1.5 and stays on row 2.
    const Case cases[] = {
        {{0, 0}, {4, 2}, art({"55......", "..55....", "....5...", "........"})},
        {{4, 2}, {0, 0}, art({"5.......", ".55.....", "...55...", "........"})},
        {{6, 0}, {7, 3}, art({"......5.", "......5.", ".......5", ".......5"})},
        // An end outside the clip: only the pixels inside are drawn.
        {{-2, 1}, {9, 1}, art({"........", "55555555", "........", "........"})},
        // Both ends beyond the same edge: nothing.
        {{-1, 0}, {-5, 3}, art({"........", "........", "........", "........"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        PixelArt dest(8, 4);
        gDrawPort p;
        p.setMap(&dest.buffer());
        p.setColor(5);
        p.line(c.from.x, c.from.y, c.to.x, c.to.y);
        EXPECT_EQ(dest.text(), c.expected);
    }
}

TEST_F(MemoryPortTest, FramesAreFourBandsUnlessTheyWouldMeet) {
    port.frameRect({0, 0, 5, 4}, 1);
    port.frameRect({5, 0, 3, 4}, 2);  // 2 x 2 reaches the width: filled
    EXPECT_EQ(image.text(), art({"55555555", "5...5555", "5...5555", "55555555"}));

    PixelArt tall(5, 20);
    gDrawPort p;
    p.setMap(&tall.buffer());
    p.setColor(1);
    // Two bands of 3 need 6 columns and only 5 exist, so the frame fills all 5 * 20 = 100 pixels.
    p.frameRect({0, 0, 5, 20}, 3);
    const std::string text = tall.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '1'), 100);
}

TEST_F(MemoryPortTest, ClipAndOriginDecideWhereThingsLand) {
    port.setClip({2, 0, 4, 3});
    // The clip is kept in port coordinates, so an origin set after it moves the clipped area along
    // the buffer.
    port.setOrigin({1, 1});
    port.fillRect({0, 0, 10, 10});
    // Port (2, 0) to (5, 2) is buffer (3, 1) to (6, 3).
    EXPECT_EQ(image.text(), art({"........", "...5555.", "...5555.", "...5555."}));
    // Reads take no clip, but nothing outside the buffer.
    EXPECT_EQ(port.getPixel(-1, -1), 0);
    EXPECT_EQ(port.getPixel(Point16{2, 0}), 5);
    // Port (7, 0) is buffer (8, 1), one past the last column, and reads as 0.
    EXPECT_EQ(port.getPixel(7, 0), 0);

    // A clip larger than the buffer, or an origin that leads out of it,
    // never writes outside the buffer.
    port.setClip({-100, -100, 300, 300});
    port.setOrigin({-3, 2});
    port.setColor(2);
    port.fillRect({-100, -100, 300, 300});
    port.line(-50, -40, 60, 40);
    port.setPixel(20, 20, 9);
    port.clear();  // the whole buffer, whatever the clip
    EXPECT_EQ(image.text(), art({"22222222", "22222222", "22222222", "22222222"}));
}

TEST_F(MemoryPortTest, BottomUpPortsStartAtTheLastRow) {
    gDrawPort p;
    p.setMap(&image.buffer(), true);
    p.setPixel(0, 0, 1);
    p.setPixel(2, 2, 2);
    // The pixel at port (0, 0) moves to (1, 1), which is buffer row 2, and the one at (2, 2) moves
    // to (3, 3), buffer row 0. Port row 0 and column 0 receive nothing and keep their pixels, so
    // the 1 in the corner stays.
    p.scroll({0, 0, 8, 4}, 1, 1);  // scrolling follows port rows too
    EXPECT_EQ(image.text(), art({"...2....", "........", ".1......", "1......."}));
    EXPECT_EQ(p.getPixel(1, 1), 1);
}

TEST_F(MemoryPortTest, CopiesAreCutToTheirSourceBuffer) {
    const PixelArt source = {"12", "34"};
    port.setMode(kDrawOpaque);
    port.bltPixels(source.buffer(), 1, 1, 0, 0, 5, 5);   // only (1, 1) exists
    // Cutting the source on the left moves the destination by as much: column 0 lands at x = 4,
    // not at 3.
    port.bltPixels(source.buffer(), -1, 0, 3, 0, 3, 1);  // column -1 does not
    EXPECT_EQ(image.text(), art({"4...12..", "........", "........", "........"}));
}

TEST_F(MemoryPortTest, MaskedCopiesTakeThePixelsUnderTheMask) {
    const PixelArt source = {"123", "456"};
    const PixelArt mask = {"1.1", ".1."};
    // The mask selects by position, not by source value: of 1 2 3 over a mask of 1 . 1, only the 1
    // and the 3 arrive.
    port.maskedBlt(source.buffer(), mask.buffer(), 0, 0, 1, 1, 3, 2);
    // A smaller mask cuts the copy.
    const PixelArt small = {"1"};
    port.maskedBlt(source.buffer(), small.buffer(), 0, 0, 6, 0, 3, 2);
    EXPECT_EQ(image.text(), art({"......1.", ".1.3....", "..5.....", "........"}));
}

TEST(MemoryPortScrollTest, MovesPixelsInsideTheRectangle) {
    const PixelArt start = {"1234", "5678", "9abc"};
    struct Case {
        int16_t dx, dy;
        std::string expected;
    };
    // Pixels that nothing moves onto keep their old value instead of being cleared. Source and
    // target overlap, so each pixel must arrive with its value from before the scroll: with (1,
    // 1), the 5 replaces the 2nd pixel of the last row and the 1 takes the place of the 6.
    const Case cases[] = {
        {1, 1, art({"1234", "5123", "9567"})},  {-1, -1, art({"6784", "abc8", "9abc"})},
        {-2, 0, art({"3434", "7878", "bcbc"})}, {0, 2, art({"1234", "5678", "1234"})},
        {4, 0, art({"1234", "5678", "9abc"})},  // wider than the rectangle: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        PixelArt image = start;
        gDrawPort p;
        p.setMap(&image.buffer());
        p.scroll({0, 0, 4, 3}, c.dx, c.dy);
        EXPECT_EQ(image.text(), c.expected);
    }
}

TEST(PortMapTest, AllocatedMapsAndRemapping) {
    gDrawPort p;
    ASSERT_EQ(p.allocMap(3, 2), 0);
    ASSERT_NE(p.map, nullptr);
    EXPECT_EQ(p.map->size.x, 3);
    // The new map also sets the clip to its own size.
    EXPECT_EQ(p.clip.height, 2);
    p.setColor(4);
    p.clear();
    EXPECT_EQ(pixelText(p.map->data, 3, 2, 3), art({"444", "444"}));
    p.freeMap();
    EXPECT_EQ(p.map, nullptr);

    // Remapping covers only the bytes both buffers hold.
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i + 1);
    const PixelArt source = {"12", "34"};
    PixelArt dest(3, 2, 9);
    // The buffers are walked as plain runs of bytes, not row by row. The 4 source bytes become 2 3
    // 4 5, so the 5 opens the second row of the 3-wide destination and its last two bytes stay 9.
    RemapPixels(source.buffer(), dest.buffer(), table);
    EXPECT_EQ(dest.text(), art({"234", "599"}));

    PenState pens = {1, 2, 3, 4, kDrawComplement}, back = {};
    // The port has no map at this point; the pen state does not depend on one.
    p.setPenState(pens);
    p.getPenState(back);
    EXPECT_EQ(back.shPen, 4);
    EXPECT_EQ(back.drawMode, kDrawComplement);
}

}  // namespace
