/*
 * Checks how an encoded tile picture is copied into a pixel buffer, or used as a mask that zeroes
 * the pixels it would copy. Pictures written as text are encoded to bytes, applied to a background
 * of 9s and compared as text, so that placement, clipping and untouched pixels all show in one
 * comparison. Damaged run data must end the drawing without spoiling the rows before it. The last
 * test compares the result with a second routine that draws the unencoded pictures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/world/pixelart.h"
#include "tests/support/world/tilepictures.h"
#include "world/view/tiledraw.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Left half 1234, right half 5678; clear pixels inside row 1, copied zeros
// ('.') at the ends of row 2.
const TilePicture kPicture = pictureArt({"12345678", "a  bc  d", "..eeff.."});

// The background value 9 occurs nowhere in kPicture, so a pixel the picture skips still reads 9
// while a copied zero reads as a dot.
std::string drawn(int width, int height, int16_t x, int16_t y, bool mask = false) {
    PixelArt buffer(width, height, 9);
    const Bytes bytes = encodeTilePicture(kPicture);
    (mask ? maskTileImage : drawTileImage)(buffer.buffer(), x, y, int16_t(kPicture.rows), bytes);
    return buffer.text();
}

// The point given is the picture's middle column and the row just past its bottom: x = 32 puts the
// 8 columns at 28 to 35, and y = 3 puts the 3 rows at 0 to 2. With y = 2 the top row falls on -1
// and is cut off.
TEST(TileImageTest, PicturesArePlacedAndClippedToTheBuffer) {
    const struct {
        const char* what;
        int width, height;
        int16_t x, y;
        std::string expected;
    } cases[] = {
        {"whole inside", 64, 3, 32, 3,
         art({"9999999999999999999999999999123456789999999999999999999999999999",
              "9999999999999999999999999999a99bc99d9999999999999999999999999999",
              "9999999999999999999999999999..eeff..9999999999999999999999999999"})},
        {"right half at x = 0", 32, 4, 0, 3,
         art({"56789999999999999999999999999999", "c99d9999999999999999999999999999",
              "ff..9999999999999999999999999999", "99999999999999999999999999999999"})},
        {"left half at x = width", 32, 3, 32, 3,
         art({"99999999999999999999999999991234", "9999999999999999999999999999a99b",
              "9999999999999999999999999999..ee"})},
        {"top row above the buffer", 32, 3, 0, 2,
         art({"c99d9999999999999999999999999999", "ff..9999999999999999999999999999",
              "99999999999999999999999999999999"})},
        {"entirely above", 32, 2, 0, 0,
         art({"99999999999999999999999999999999", "99999999999999999999999999999999"})},
        {"far above", 32, 2, 0, -40,
         art({"99999999999999999999999999999999", "99999999999999999999999999999999"})},
        {"bottom row below the buffer", 32, 3, 0, 4,
         art({"99999999999999999999999999999999", "56789999999999999999999999999999",
              "c99d9999999999999999999999999999"})},
        {"entirely below", 32, 2, 0, 20,
         art({"99999999999999999999999999999999", "99999999999999999999999999999999"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.width, c.height, c.x, c.y), c.expected) << c.what;
}

// What counts is whether a pixel is copied, not its value: the zeros at the ends of row 2 clear
// the buffer too, while the gaps in row 1 keep their 9s.
TEST(TileImageTest, AMaskClearsEveryPixelThePictureCopies) {
    EXPECT_EQ(drawn(32, 3, 0, 3, true),
              art({"....9999999999999999999999999999", ".99.9999999999999999999999999999",
                   "....9999999999999999999999999999"}));
    EXPECT_EQ(drawn(32, 2, 32, 2, true),
              art({"9999999999999999999999999999.99.", "9999999999999999999999999999...."}));
}

// The runs and sizes come from the file: a picture is drawn up to its first
// bad run, and never read past the end of its bank (the bytes given). Here
// the second row is bad, so only the first shows.
TEST(TileImageTest, ABrokenPictureIsDrawnUpToItsFirstBadRun) {
    const Bytes good = encodeTilePicture(pictureArt({"12345678"}));
    const struct {
        const char* what;
        // A row is 64 pixels of runs, each a skip count, a copy count and the pixels to copy.
        // Skipping 60 and copying 5 makes 65, one too many; a copy of 64 with 10 bytes left runs
        // out of data. A bad copy draws nothing, not even the part that would fit.
        Bytes row;
    } cases[] = {
        {"a skip past the row", {65}},
        {"a copy past the row", {60, 5, 1, 2, 3, 4, 5}},
        {"a copy past the end of the bank", {0, 64, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"the bank ending inside a row", {10}},
        {"the bank ending before the row", {}},
    };
    for (auto* draw : {drawTileImage, maskTileImage}) {
        PixelArt expected(64, 2, 9);
        // The good row alone, drawn with y = 1, fills buffer row 0. The damaged picture claims two
        // rows and is drawn with y = 2, so its good row lands on row 0 as well and row 1 must keep
        // its 9s.
        draw(expected.buffer(), 32, 1, 1, good);
        for (const auto& c : cases) {
            Bytes bytes = good;
            bytes.insert(bytes.end(), c.row.begin(), c.row.end());
            PixelArt buffer(64, 2, 9);
            draw(buffer.buffer(), 32, 2, 2, bytes);
            EXPECT_EQ(buffer.text(), expected.text()) << c.what;
        }
    }
    PixelArt buffer(64, 2, 9);
    // Two rows are asked for but there are no bytes at all, so the buffer must stay as it was.
    drawTileImage(buffer.buffer(), 32, 2, 2, {});
    EXPECT_EQ(buffer.text(), PixelArt(64, 2, 9).text()) << "no picture";
}

// The game's drawing of the encoded pictures agrees with the tools' drawing
// of the pictures themselves, wherever the view may place them.
TEST(TileImageTest, TheDemoPicturesDrawAsTheToolsDrawThem) {
    constexpr int kWidth = 128, kHeight = 96;
    for (const auto& [name, picture] : demoTilePictures()) {
        const Bytes bytes = encodeTilePicture(picture);
        for (int x = 0; x <= kWidth; x += 32) {
            // The first height cuts off the picture's upper half and the last its lower half;
            // likewise x = 0 and x = 128 each leave only one side of it in the buffer.
            for (int y : {picture.rows / 2, 60, kHeight + picture.rows / 2}) {
                PixelArt game(kWidth, kHeight, 9);
                drawTileImage(game.buffer(), int16_t(x), int16_t(y), int16_t(picture.rows), bytes);
                std::vector<uint8_t> tools(size_t(kWidth) * kHeight, 9);
                drawTilePicture(tools.data(), kWidth, kHeight, x, y, picture);
                ASSERT_EQ(game.text(), pixelText(tools.data(), kWidth, kHeight, kWidth))
                    << name << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
