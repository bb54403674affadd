/*
 * Checks how the parts of an actor are put together and drawn, down to the pixel copies
 * underneath. drawCompositeSprite joins the parts in a scratch buffer, cuts off what is under
 * water, lets a mask function remove what scenery hides and then draws the rest, ghosted if asked.
 * The tests pass a mask of their own, TestScenery, in place of the map's, and read the result as
 * text. Scratch memory comes from quickMem, which has to be empty again after each test.
 */
#include "world/sprites/composite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/core/failed_check.h"
#include "tests/support/world/pixelart.h"
#include "tests/world/spritefixture.h"
#include "world/sprites/appearance.h"
#include "world/sprites/spriteblitters.h"
#include "world/view/roofs.h"

namespace {

// Scenery of the tests' own: it leaves the first `keep` nonzero pixels of
// the buffer and notes what it was given.
struct TestScenery {
    // Static because the mask is handed over as a plain function. The values outlast a test, so
    // one that uses the mask sets keep first.
    static inline int32_t keep = 0;
    static inline Point16 corner = {0, 0};
    static inline uint16_t roof = 0;

    static void mask(Point16 at, gPixelBuffer& buffer, const TilePoint&, uint16_t roofID) {
        corner = at;
        roof = roofID;
        int32_t kept = 0;
        // Counts in buffer order, row by row; empty pixels do not count. With keep 10 the eleventh
        // nonzero pixel and those after it are cleared.
        for (int32_t i = 0; i < buffer.bytes(); ++i)
            if (buffer.data[i] != 0 && ++kept > keep)
                buffer.data[i] = 0;
    }
};

class CompositeTest : public SpriteTest {
protected:
    // By default there is no mask, no ghosting and no hide test; z is the height of the actor's
    // place in the world.
    void draw(std::initializer_list<SpriteComponent> parts, Point16 anchor, int16_t z = 0,
              int16_t mode = 0, int16_t* hidden = nullptr) {
        gDrawPort port;
        port.setMap(&target.buffer());
        drawCompositeSprite(port, parts.begin(), int16_t(parts.size()), anchor, {0, 0, z}, mode,
                            hidden, TestScenery::mask);
    }
    std::string row(int y, int x, int width) {
        std::string text = pixelText(&target.at(x, y), width, 1, width);
        text.pop_back();
        return text;
    }

    // Wide enough for three steps of 32 columns, the step to which a composite's left edge is
    // aligned.
    PixelArt target{96, 8};
};

TEST_F(CompositeTest, PartsTakeTheirOffsetsAndMirroredOnesTurnAboutTheirAnchor) {
    const OneSprite sprite(pictureOf({"12"}, 1, 0));
    // The part's offset is added the same way in both cases; mirroring turns only the sprite's own
    // offset. For anchor 36 the part stands at 37, and the mirrored sprite ends before column 36,
    // filling 34 and 35.
    const struct {
        uint8_t mirrored;
        int16_t anchorX;
        const char* drawn;  // columns 32..43
    } cases[] = {
        {0, 36, "......12...."},  // anchor 36, part 37, sprite 38
        {1, 36, "..21........"},  // the sprite's right edge at 37 - 1
        {1, 40, "......21...."},
    };
    for (const auto& c : cases) {
        target = PixelArt(96, 8);
        draw({{&*sprite, {1, 2}, identity(), c.mirrored}}, {c.anchorX, 3});
        EXPECT_EQ(row(5, 32, 12), c.drawn) << int(c.mirrored) << " " << c.anchorX;
    }
}

TEST_F(CompositeTest, LaterPartsCoverEarlierOnesInThePosesOrder) {
    const OneSprite body(pictureOf({"111"}));
    const OneSprite left(pictureOf({"222"}));
    const OneSprite right(pictureOf({"333"}));
    // The body covers columns 1 to 3, the left object 0 to 2 and the right one 2 to 4, so column 2
    // shows which part came last. Behind the body the two objects overlap only where it hides
    // them, which is why the between flag changes nothing in the last case.
    const struct {
        uint16_t flags;
        const char* drawn;
    } cases[] = {
        {kPoseLeftInFront | kPoseRightInFront, "22333"},
        {kPoseLeftInFront | kPoseRightInFront | kPoseRightBetween, "22233"},
        {kPoseLeftInFront, "22213"},
        {kPoseRightInFront, "21333"},
        {0, "21113"},
        {kPoseRightBetween, "21113"},
    };
    for (const auto& c : cases) {
        const SpriteComponent parts[] = {{&*body, {1, 0}, identity(), 0},
                                         {&*left, {0, 0}, identity(), 0},
                                         {&*right, {2, 0}, identity(), 0}};
        SpriteComponent ordered[3];
        const auto order = posePartOrder(c.flags);
        // posePartOrder gives indices into body, left, right, from back to front.
        for (int i = 0; i < 3; ++i)
            ordered[i] = parts[order[i]];
        target = PixelArt(96, 8);
        gDrawPort port;
        port.setMap(&target.buffer());
        drawCompositeSprite(port, ordered, 3, {40, 1}, {0, 0, 0}, 0, nullptr, TestScenery::mask);
        EXPECT_EQ(row(1, 40, 5), c.drawn) << c.flags;
    }
}

TEST_F(CompositeTest, ACompositeOutsideTheClipTakesNoScratchMemory) {
    const OneSprite sprite(pictureOf({"11", "11"}));
    // Takes the whole scratch heap, so that any allocation during a draw fails and is reported.
    QuickBuffer full(QuickMem::kHeapSize);
    // Wholly left, above, right of and below the 96 x 8 buffer, edges touching.
    for (const Point16 anchor : {Point16{-2, 3}, Point16{5, -2}, Point16{96, 3}, Point16{5, 8}})
        EXPECT_EQ(failedCheckText([&] { draw({{&*sprite, {0, 0}, identity(), 0}}, anchor); }), "");
    // One column further in, the sprite covers columns -1 and 0. Its buffer runs from -32 to 32
    // and is two rows high, 64 * 2 = 128 bytes, so the draw now does ask for memory.
    EXPECT_EQ(failedCheckText([&] {
                  draw({{&*sprite, {0, 0}, identity(), 0}}, {-1, 3});
              }),
              "Error: QuickMem allocation failed, size 128\n");
    EXPECT_EQ(target.text(), PixelArt(96, 8).text());
}

TEST_F(CompositeTest, ALargeCompositeFailsInTheScratchHeap) {
    SpritePicture big;
    big.width = 300;
    big.height = 200;
    big.pixels.assign(300 * 200, 1);
    const OneSprite sprite(big);
    // The composite (320 x 200) fits; the part's own buffer does not.
    EXPECT_EQ(failedCheckText([&] {
                  draw({{&*sprite, {0, 0}, identity(), 0}}, {0, 0});
              }),
              "Error: QuickMem allocation failed, size 60000\n");
}

TEST_F(CompositeTest, WhatLiesBelowTheWaterLineIsNotDrawn) {
    const OneSprite sprite(pictureOf({"1", "2", "3", "4", "5", "6", "7"}));
    const struct {
        int16_t z;
        const char* column;
    } cases[] = {{0, "1234567"}, {-5, "12....."}, {-7, "......."}, {-300, "......."}};
    for (const auto& c : cases) {
        target = PixelArt(96, 8);
        draw({{&*sprite, {0, 0}, identity(), 0}}, {3, 1}, c.z);
        std::string column;
        for (int y = 1; y < 8; ++y)
            column += row(y, 3, 1)[0];
        EXPECT_EQ(column, c.column) << c.z;
    }
}

TEST_F(CompositeTest, GhostedPixelsFollowTheScreensCheckerboard) {
    const OneSprite sprite(pictureOf({"1111", "1111", "1111"}));
    // The pattern must follow the screen, not the composite's buffer. At (70, 3) the buffer starts
    // at column 64, row 3, so counting from its own corner would pick the other half of the
    // pixels.
    for (const Point16 anchor : {Point16{33, 2}, Point16{34, 2}, Point16{70, 3}}) {
        target = PixelArt(96, 8);
        draw({{&*sprite, {0, 0}, identity(), 0}}, anchor, 0, kCompositeGhost);
        int drawn = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 96; ++x)
                if (target.at(x, y) != 0) {
                    ++drawn;
                    EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
                }
        EXPECT_EQ(drawn, 6) << anchor.x;
    }
}

TEST_F(CompositeTest, TenVisiblePixelsOrFewerDrawTheSpriteWholeAndGhosted) {
    const OneSprite sprite(pictureOf({"11111111111111"}));
    const struct {
        int32_t keep;
        int16_t mode;
        int16_t hidden;
        const char* drawn;  // columns 40..53 of row 2
    } cases[] = {
        {10, kCompositeMask | kCompositeHideTest, 1, "1.1.1.1.1.1.1."},
        {11, kCompositeMask | kCompositeHideTest, 0, "11111111111..."},
        {10, kCompositeMask, -7, "1111111111...."},
        {0, kCompositeHideTest, -7, "11111111111111"},
    };
    for (const auto& c : cases) {
        target = PixelArt(96, 8);
        TestScenery::keep = c.keep;
        // The removed roof is a global that the draw passes on to the mask; it is set back to 0 so
        // that other draws do not see it.
        ripRoofID = 5;
        int16_t hidden = -7;
        draw({{&*sprite, {0, 0}, identity(), 0}}, {40, 2}, 0, c.mode, &hidden);
        ripRoofID = 0;
        EXPECT_EQ(hidden, c.hidden) << c.keep << " " << c.mode;
        EXPECT_EQ(row(2, 40, 14), c.drawn) << c.keep << " " << c.mode;
    }
    // The scenery sees the composite's corner and the removed roof.
    EXPECT_EQ(TestScenery::corner.x, 32);
    EXPECT_EQ(TestScenery::corner.y, 2);
    EXPECT_EQ(TestScenery::roof, 5);
}

TEST_F(CompositeTest, VisiblePixelsAreCountedAfterTheMask) {
    const OneSprite sprite(pictureOf({"11.11", "1...1"}, -1, 0));
    TestScenery::keep = 1000;
    EXPECT_EQ(visiblePixelsInSprite(*sprite, false, identity(), {-3, 4}, {}, 9, TestScenery::mask),
              6);
    // The sprite starts at -3 - 1 = -4, and aligning rounds down to -32, not toward zero.
    EXPECT_EQ(TestScenery::corner.x, -32);
    EXPECT_EQ(TestScenery::roof, 9);
    TestScenery::keep = 4;
    EXPECT_EQ(visiblePixelsInSprite(*sprite, true, identity(), {70, 4}, {}, 0, TestScenery::mask),
              4);
    // A table that maps a pixel to 0 leaves it out.
    uint8_t none[256] = {};
    EXPECT_EQ(visiblePixelsInSprite(*sprite, true, none, {70, 4}, {}, 0, TestScenery::mask), 0);
}

TEST(SpriteBlitterTest, TransparentCopiesClipToTheDestination) {
    // The lower right pixel is empty. At (-1, -1) it is the only one inside the destination, so
    // nothing is drawn; at (3, 2) only the upper left one is inside.
    const PixelArt source({"12", "3."});
    const struct {
        int32_t x, y;
        const char* drawn;
    } cases[] = {
        {-2, 0, "....\n....\n...."}, {4, 0, "....\n....\n...."},   {0, -2, "....\n....\n...."},
        {0, 3, "....\n....\n...."},  {-1, -1, "....\n....\n...."}, {3, 2, "....\n....\n...1"},
        {1, 0, ".12.\n.3..\n...."},
    };
    for (const auto& c : cases) {
        PixelArt dest(4, 3);
        blitTransparentClipped(dest.buffer(), source.buffer(), c.x, c.y);
        EXPECT_EQ(dest.text(), std::string(c.drawn) + "\n") << c.x << "," << c.y;
    }
}

TEST(SpriteBlitterTest, MappedCopiesMustLieInside) {
    const PixelArt source({"12"});
    PixelArt dest(3, 1);
    // Value 1 maps to 0 and so leaves the destination as it is; 2 becomes 4.
    uint8_t table[256] = {};
    table[2] = 4;
    blitColorMapped(dest.buffer(), source.buffer(), 1, 0, table);
    EXPECT_EQ(dest.text(), "..4\n");
    // A mirrored copy takes x as its right edge: at 2 it fills columns 1 and 0, so the 4 lands in
    // column 0. At 1 it would start at -1, and these copies fail a check instead of clipping.
    blitColorMappedMirrored(dest.buffer(), source.buffer(), 2, 0, table);
    EXPECT_EQ(dest.text(), "4.4\n");
    EXPECT_NE(
        failedCheckText([&] { blitColorMapped(dest.buffer(), source.buffer(), 2, 0, table); }), "");
    EXPECT_NE(failedCheckText(
                  [&] { blitColorMappedMirrored(dest.buffer(), source.buffer(), 1, 0, table); }),
              "");
}

}  // namespace
