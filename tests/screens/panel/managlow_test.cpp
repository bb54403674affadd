#include "screens/panel/managlow.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/panel/manaindicator.h"

namespace {

TEST(ManaGlowTest, AGlowMovesOutAndGrowsAlongItsTrackUpToItsWellAt200) {
    struct Case {
        int colour;
        int16_t value;
        bool ring;
        Point16 corner;
        int16_t index;
    };
    // Red's well is (25, 35), orange's (79, 3), purple's (131, 96); the
    // centre is (76, 67).
    const Case cases[] = {
        {0, 0, false, {71, 63}, 0},  // placed like 1: beside the centre, smallest
        {0, 1, false, {71, 63}, 0},
        {0, 28, false, {64, 59}, 0},   // 196 / 200: still the smallest
        {0, 29, false, {61, 56}, 1},   // 203 / 200: the next size
        {0, 100, false, {37, 38}, 3},  // halfway, truncated toward the centre
        {0, 171, false, {15, 23}, 5},
        {0, 172, false, {10, 18}, 6},  // the largest size from here on
        {0, 200, false, {2, 13}, 6},   // centred on the well point
        {0, 250, false, {-10, 5}, 6},  // past the well, no larger
        {1, 100, false, {63, 22}, 3},
        {1, 200, true, {59, -16}, 6},  // the ring's sizes
        {1, 100, true, {66, 25}, 3},
        {5, -10, false, {69, 62}, 0},  // negative values mirror, truncated toward zero
        {5, 200, true, {111, 77}, 6},
    };
    for (const Case& c : cases) {
        const GlowPlacement at =
            placeGlow(ManaIndicator::kWells[c.colour], c.value,
                      c.ring ? ManaIndicator::kRingSizes : ManaIndicator::kStarSizes);
        EXPECT_EQ(at.corner.x, c.corner.x) << c.colour << " " << c.value;
        EXPECT_EQ(at.corner.y, c.corner.y) << c.colour << " " << c.value;
        EXPECT_EQ(at.index, c.index) << c.colour << " " << c.value;
    }
}

TEST(ManaGlowTest, EachColourLeavesLevelsBelowNineUndrawnAndShadesTheRestInItsOwnHue) {
    const uint8_t expected[kManaColours][4] = {
        // levels 9, 10, 16, 21
        {24, 116, 130, 233}, {24, 116, 117, 57},  {24, 100, 94, 89},
        {24, 232, 226, 201}, {24, 160, 175, 169}, {24, 160, 147, 12},
    };
    for (int colour = 0; colour < kManaColours; ++colour) {
        const GlowTable& table = manaGlowTables[colour];
        for (int level = 0; level <= 8; ++level)
            EXPECT_EQ(table[size_t(level)], 0) << colour << " " << level;
        EXPECT_EQ(table[9], expected[colour][0]) << colour;
        EXPECT_EQ(table[10], expected[colour][1]) << colour;
        EXPECT_EQ(table[16], expected[colour][2]) << colour;
        EXPECT_EQ(table[21], expected[colour][3]) << colour;
    }
}

// A picture of one row: each colour's ring and star meet in the work maps,
// the brighter wins, and only what the table colours reaches the picture.
TEST(ManaGlowTest, TheBrighterOfStarAndRingIsDrawnAndLaterColoursCoverEarlierOnes) {
    GlowTable table = {};
    for (int level = 0; level < kGlowLevels; ++level)
        table[size_t(level)] = level < 9 ? 0 : uint8_t(100 + level);
    std::vector<uint8_t> pixels(8, 7);
    gPixelBuffer picture{{8, 1}, pixels.data()};
    GlowWorkMaps work({8, 1});

    std::vector<uint8_t> ringLevels = {12, 15, 30, 11};  // 30 is past the brightest
    std::vector<uint8_t> starLevels = {9, 20, 14, 3};
    const gPixelBuffer ring{{4, 1}, ringLevels.data()};
    const gPixelBuffer star{{4, 1}, starLevels.data()};
    work.drawColour(picture, ring, {1, 0}, star, {-1, 0}, table);
    // Ring at 1..4, star at -1..2 (its first level cut off).
    EXPECT_EQ(pixels, (std::vector<uint8_t>{120, 114, 115, 110, 111, 7, 7, 7}));

    // The work maps are clear again: a second colour with a faint star and
    // no ring leaves the first alone except where it glows itself.
    GlowTable second = table;
    second[10] = 50;
    std::vector<uint8_t> faint = {10, 4};
    work.drawColour(picture, {{0, 0}, nullptr}, {0, 0}, {{2, 1}, faint.data()}, {4, 0}, second);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{120, 114, 115, 110, 50, 7, 7, 7}));
}

}  // namespace
