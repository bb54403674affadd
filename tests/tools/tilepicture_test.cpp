// The tile picture encoding: runs of skipped and copied pixels, rows of
// exactly 64, a row that ends in copied pixels closed by a skip of 0.
#include <gtest/gtest.h>

#include "tools/lib/art/tilepicture.h"

namespace {

// A one-row picture from a pattern of 64 characters: '.' clear, a digit
// that colour.
TilePicture row(const std::string& pattern) {
    TilePicture picture{1, std::vector<int16_t>(kTileWidth, kClearPixel)};
    for (int x = 0; x < kTileWidth; ++x) {
        if (pattern[x] != '.')
            picture.pixels[x] = int16_t(pattern[x] - '0');
    }
    return picture;
}

std::vector<uint8_t> repeated(uint8_t value, int count) {
    return std::vector<uint8_t>(size_t(count), value);
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TilePictureTest, RowsEncodeAsRunsOfSkipsAndCopies) {
    const std::string clear(64, '.'), black(64, '0');
    const struct {
        std::string pattern;
        std::vector<uint8_t> runs;
    } cases[] = {
        {clear, {64}},
        // Colour 0 is copied like any other, and the row closes with S = 0.
        {black, std::vector<uint8_t>{0, 64} + repeated(0, 64) + std::vector<uint8_t>{0}},
        {std::string(32, '.') + std::string(32, '5'),
         std::vector<uint8_t>{32, 32} + repeated(5, 32) + std::vector<uint8_t>{0}},
        {std::string(31, '7') + std::string(33, '.'),
         std::vector<uint8_t>{0, 31} + repeated(7, 31) + std::vector<uint8_t>{33}},
        {"1" + std::string(62, '.') + "2", {0, 1, 1, 62, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        const TilePicture picture = row(c.pattern);
        EXPECT_EQ(encodeTilePicture(picture), c.runs) << c.pattern;
        EXPECT_EQ(decodeTilePicture(c.runs, 1), picture) << c.pattern;
    }
}

TEST(TilePictureTest, DecodingRefusesRowsThatAreNotSixtyFourWide) {
    const std::vector<uint8_t> faults[] = {
        {65},                    // a skip past the row
        {60, 5, 1, 2, 3, 4, 5},  // a copy past the row
        {0, 64, 1, 2},           // the pixels run out
        {32},                    // the row is cut short
        {},
    };
    for (const std::vector<uint8_t>& runs : faults)
        EXPECT_EQ(decodeTilePicture(runs, 1), std::nullopt);
    // Two rows wanted, one given.
    EXPECT_EQ(decodeTilePicture({64}, 2), std::nullopt);
}

TEST(TilePictureTest, TheFileStartsWithTheHeight) {
    TilePicture picture = row(std::string(64, '.'));
    picture.rows = 2;
    picture.pixels.resize(2 * kTileWidth, 3);
    EXPECT_EQ(tilePictureFile(picture),
              (std::vector<uint8_t>{2, 64, 0, 64} + repeated(3, 64) + std::vector<uint8_t>{0}));
}

TEST(TilePictureTest, DrawingPutsTheBottomRowAboveTheGivenPointAndClips) {
    TilePicture picture = row(std::string(64, '4'));
    picture.rows = 2;
    picture.pixels.resize(2 * kTileWidth, kClearPixel);
    picture.pixels[kTileWidth + 32] = 9;  // the bottom row's middle pixel
    constexpr int kWidth = 48, kHeight = 4;
    std::vector<uint8_t> buffer(kWidth * kHeight, 1);
    drawTilePicture(buffer.data(), kWidth, kHeight, 16, 3, picture);
    // Row 0 is untouched, row 1 is the picture's top row from column 0 to
    // column 47 (the rest is outside), row 2 holds the middle pixel at 16.
    EXPECT_EQ(buffer[0 * kWidth + 5], 1);
    EXPECT_EQ(buffer[1 * kWidth + 0], 4);
    EXPECT_EQ(buffer[1 * kWidth + 47], 4);
    EXPECT_EQ(buffer[2 * kWidth + 16], 9);
    EXPECT_EQ(buffer[2 * kWidth + 15], 1);
    EXPECT_EQ(buffer[3 * kWidth + 16], 1);
}

}  // namespace
