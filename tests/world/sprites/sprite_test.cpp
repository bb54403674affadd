/*
 * Checks the decoding, encoding and drawing of sprites and packed images on small pictures written
 * as text, a digit for a colour and '.' for colour 0, which sprites treat as transparent. Pictures
 * become bytes or a one-sprite set, pass through the drawing code, and come back as text to be
 * compared. Damaged streams and sets go in too: decoding has to stop at the edge of both input and
 * image, and a lookup that finds no whole header has to answer false.
 */
#include "world/sprites/sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/core/failed_check.h"
#include "tests/support/world/pixelart.h"
#include "tests/world/spritefixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The image starts filled with 9, so a pixel the decoder left untouched would show as 9 instead of
// '.'.
std::string decoded(int width, int height, const Bytes& stream) {
    PixelArt out(width, height, 9);
    unpackSprite(out.buffer(), stream.data(), uint32_t(stream.size()));
    return out.text();
}

TEST_F(SpriteTest, RunsCarryAcrossRowsAndAnOpaqueEndIsClosedByAnEmptyRun) {
    // Lengths alternate between transparent and opaque runs, and only an opaque length is followed
    // by its pixels: skip 0, copy 1 (1), skip 1, copy 1 (2), skip 1, copy 2 (3 4), skip 0. Nothing
    // marks the end of a row.
    const Bytes stream = {0, 1, 1, 1, 1, 2, 1, 2, 3, 4, 0};
    EXPECT_EQ(decoded(3, 2, stream), art({"1.2", ".34"}));
    // The writer makes the same stream from the picture.
    const Bytes written = encodeSprite(pictureOf({"1.2", ".34"}));
    // The writer puts an 8-byte header before the runs.
    EXPECT_EQ(Bytes(written.begin() + 8, written.end()), stream);
}

TEST_F(SpriteTest, RunsStayInsideTheImageAndTheStream) {
    // After one transparent pixel a 3 by 2 image has room for five more, so the copy of nine stops
    // after colour 5.
    const struct {
        Bytes stream;
        const char* expected;
    } cases[] = {
        {{1, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ".12\n345\n"},  // a copy run past the end
        {{200}, "...\n...\n"},                              // a transparent run past the end
        {{1, 2, 5}, ".5.\n...\n"},                          // the stream ends inside a run
        {{0, 1}, "...\n...\n"},                             // ... before its bytes
        {{}, "...\n...\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded(3, 2, c.stream), c.expected);
}

TEST_F(SpriteTest, ASetFindsOnlySpritesWhoseHeadersLieInside) {
    Bytes set = spriteSetBytes({pictureOf({"12"}, -1, -2), pictureOf({"3", "4"})});
    SpriteSet sprites(set.data(), uint32_t(set.size()));
    Sprite sprite;
    ASSERT_TRUE(sprites.sprite(0, sprite));
    EXPECT_EQ(sprite.size.x, 2);
    EXPECT_EQ(sprite.offset.y, -2);
    // The data of sprite 0 is bounded by the end of the set, not by the start of sprite 1.
    EXPECT_EQ(sprite.data + sprite.dataSize, set.data() + set.size());
    EXPECT_FALSE(sprites.sprite(2, sprite));
    EXPECT_FALSE(sprites.sprite(-1, sprite));

    // A count beyond the offsets, an offset beyond the set, a header cut short.
    Bytes counted = set;
    counted[0] = 200;
    EXPECT_EQ(SpriteSet(counted.data(), uint32_t(counted.size())).count(),
              (counted.size() - 4) / 4);
    Bytes far = set;
    // Byte 8 is the low byte of the second offset, after 4 bytes of count and 4 of the first
    // offset.
    far[8] = 0xFF;
    EXPECT_FALSE(SpriteSet(far.data(), uint32_t(far.size())).sprite(1, sprite));
    // Sprite 1 has 8 bytes of header and 5 of runs, so losing 12 cuts into the header.
    EXPECT_FALSE(SpriteSet(set.data(), uint32_t(set.size() - 12)).sprite(1, sprite));
    EXPECT_FALSE(SpriteSet(set.data(), 3).sprite(0, sprite));
}

TEST_F(SpriteTest, PackBitsRowsTakeAnEvenNumberOfBytes) {
    // A row of 5 takes 6: a copy of six bytes, then a repeat of six.
    const Bytes image = {5, 1, 2, 3, 4, 5, 6, uint8_t(-5), 7};
    PixelArt out(5, 2, 9);
    unpackImage(out.buffer(), 5, 2, image.data(), uint32_t(image.size()));
    EXPECT_EQ(out.text(), art({"12345", "77777"}));

    // In the second case the copy of eight overruns a row of six: 7 and 8 are consumed but
    // dropped, so the next row begins at the control byte 0, which copies the single 3.
    const struct {
        Bytes data;
        const char* expected;
    } cases[] = {
        {{0x80, 1, 8, 9, uint8_t(-3), 4}, "894444\n......\n"},    // -128 is skipped
        {{7, 1, 2, 3, 4, 5, 6, 7, 8, 0, 3}, "123456\n3.....\n"},  // runs end with the row
        {{uint8_t(-9), 2, 1}, "222222\n......\n"},  // a repeat past the row, a copy of nothing
    };
    for (const auto& c : cases) {
        PixelArt rows(6, 2);
        unpackImage(rows.buffer(), 6, 2, c.data.data(), uint32_t(c.data.size()));
        EXPECT_EQ(rows.text(), c.expected);
    }
}

TEST_F(SpriteTest, ASpriteIsDrawnAtItsOffsetFromTheAnchor) {
    const OneSprite sprite(pictureOf({"12.", ".34"}, -1, -3));
    PixelArt target(6, 5, 5);
    gDrawPort port;
    port.setMap(&target.buffer());
    port.setMode(kDrawOpaque);
    // Anchor (3, 4) plus offset (-1, -3) puts the top left pixel at (2, 1).
    drawSprite(port, {3, 4}, *sprite);
    EXPECT_EQ(port.drawMode, kDrawTransparent);
    EXPECT_EQ(target.text(), art({"555555", "551255", "555345", "555555", "555555"}));

    // Colours 2 and 4 map to 0 and are not drawn: the 4 falls on the 1 already at (2, 1) and
    // leaves it.
    uint8_t table[256] = {};
    table[1] = 7;
    table[3] = 8;
    drawColorMappedSprite(port, {1, 3}, *sprite, table);
    EXPECT_EQ(target.text(), art({"755555", "581255", "555345", "555555", "555555"}));
}

TEST_F(SpriteTest, ASpriteToAMapIgnoresItsOffset) {
    const OneSprite sprite(pictureOf({"12", "3."}, -10, -10));
    PixelArt map(3, 2);
    drawSpriteToMap(map.buffer(), *sprite, identity());
    EXPECT_EQ(map.text(), art({"12.", "3.."}));
    // A map too small for the sprite is a fault of the caller.
    PixelArt small(1, 2);
    EXPECT_NE(failedCheckText([&] { drawSpriteToMap(small.buffer(), *sprite, identity()); }), "");
}

TEST_F(SpriteTest, APixelIsReadWhereItIsDrawn) {
    const OneSprite sprite(pictureOf({"12.", "..3"}));
    const struct {
        bool mirrored;
        int16_t x, y;
        uint8_t pixel;
    } cases[] = {
        {false, 0, 0, 1}, {false, 2, 0, 0}, {false, 2, 1, 3}, {true, 0, 0, 0},  //
        {true, 2, 0, 1},  {true, 0, 1, 3},  {false, 3, 0, 0}, {true, -1, 0, 0},
    };
    // Mirrored, column x reads column 2 - x, so (0, 1) gives the 3. Columns -1 and 3 lie outside
    // and read 0.
    for (const auto& c : cases)
        EXPECT_EQ(spritePixel(*sprite, c.mirrored, {c.x, c.y}), c.pixel)
            << c.mirrored << " " << c.x << "," << c.y;
}

}  // namespace
