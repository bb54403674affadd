#include <gtest/gtest.h>

#include <string>

#include "tests/support/world/pixelart.h"
#include "tests/world/sceneryworld.h"
#include "world/map/terrain.h"
#include "world/view/scenery.h"

namespace {

TileInfo ruleTile(uint8_t rule, uint8_t terrainHeight, std::initializer_list<uint8_t> corners) {
    TileInfo info = tileInfo();
    info.maskRule = rule;
    info.terrainHeight = terrainHeight;
    std::copy(corners.begin(), corners.end(), info.cornerHeight);
    return info;
}

// An object q units beyond the tile's low u corner, r beyond its low v
// corner, n above its cell.
TEST(TileHidesObjectTest, RulesAndHeights) {
    const struct {
        uint8_t rule, terrainHeight;
        std::initializer_list<uint8_t> corners;
        int16_t q, r, n;
        bool hides;
    } cases[] = {
        // On or above the surface, or more than 3 units in front: never.
        {1, 32, {0, 0, 0, 0}, 20, 20, 32, false},
        {1, 32, {0, 0, 0, 0}, -4, 5, 0, false},
        {1, 32, {0, 0, 0, 0}, 5, -4, 0, false},
        {1, 32, {0, 0, 0, 0}, -3, -3, 0, true},
        // Behind on both axes: below the surface by 8, by 56 inside the tile.
        {0, 0, {40, 40, 40, 40}, 20, 5, 31, true},
        {0, 0, {40, 40, 40, 40}, 20, 5, 32, false},
        {0, 0, {80, 80, 80, 80}, 5, 5, 23, true},
        {0, 0, {80, 80, 80, 80}, 5, 5, 24, false},
        {0, 0, {80, 80, 80, 80}, 0, 20, 0, false},
        // Far behind a slope: its height at the tile's edge counts.
        {0, 0, {0, 64, 64, 0}, 300, 5, 51, true},
        {0, 0, {0, 64, 64, 0}, 300, 5, 52, false},
        // The rules, at their limits.
        {2, 32, {}, 1, 0, 0, true},
        {2, 32, {}, 0, 5, 0, false},
        {3, 32, {}, 5, 0, 0, true},
        {3, 32, {}, 4, 0, 0, false},
        {4, 32, {}, 16, 0, 0, true},
        {4, 32, {}, 15, 0, 0, false},
        {5, 32, {}, 0, 1, 0, true},
        {5, 32, {}, 5, 0, 0, false},
        {6, 32, {}, 0, 5, 0, true},
        {6, 32, {}, 0, 4, 0, false},
        {7, 32, {}, 0, 16, 0, true},
        {7, 32, {}, 0, 15, 0, false},
        {8, 32, {}, 1, 0, 0, true},
        {8, 32, {}, 2, -2, 0, false},
        {9, 32, {}, 5, 4, 0, true},
        {9, 32, {}, 4, 4, 0, false},
        {10, 32, {}, 16, 15, 0, true},
        {10, 32, {}, 15, 15, 0, false},
        {11, 32, {}, 1, 1, 0, true},
        {11, 32, {}, 1, 0, 0, false},
        {12, 32, {}, 0, 16, 0, true},
        {12, 32, {}, 15, 0, 0, false},
        {13, 32, {}, 5, 5, 0, true},
        {13, 32, {}, 5, 4, 0, false},
        {14, 32, {}, 0, 5, 0, true},
        {14, 32, {}, 4, 4, 0, false},
        {15, 32, {}, 20, 20, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileHidesObject(ruleTile(c.rule, c.terrainHeight, c.corners), c.q, c.r, c.n),
                  c.hides)
            << "rule " << int(c.rule) << " q " << c.q << " r " << c.r << " n " << c.n;
}

// A wall 32 units high (rule 11) at tile (1, 1), whose picture is four
// columns of two rows. Its near corner falls at (256, 224) of the map's
// picture; a sprite buffer of 64 x 8 with its corner at (224, 220) has the
// wall's pixels in columns 30..33 of rows 2 and 3; the tests look at rows
// 1 to 4 of columns 28 to 35.
class SceneryMaskTest : public SceneryWorldTest {
protected:
    void SetUp() override {
        SceneryWorldTest::SetUp();
        TileInfo info = ruleTile(11, 32, {0, 0, 0, 0});
        info.terrainA = info.terrainB = 4;
        wall = tile(pictureArt({"2222", "2222"}), info);
    }

    std::string mask(const TilePoint& location, uint16_t roofID = 0) {
        PixelArt sprite(64, 8, 1);
        sceneryMask({224, 220}, sprite.buffer(), location, roofID);
        return pixelText(&sprite.at(28, 1), 8, 4, 64);
    }

    uint16_t wall = 0;
    const std::string whole = art({"11111111", "11111111", "11111111", "11111111"});
    const std::string masked = art({"11111111", "11....11", "11....11", "11111111"});
};

TEST_F(SceneryMaskTest, AWallHidesWhatStandsBehindItOnly) {
    platforms = {platform()};
    platforms[0].tiles[1][1] = {wall, 0, 0};
    loadPlatforms();
    EXPECT_EQ(mask({40, 24, 0}), masked) << "behind";
    EXPECT_EQ(mask({8, 8, 0}), whole) << "in front";
    EXPECT_EQ(mask({24, 24, 32}), whole) << "on top";
    EXPECT_EQ(mask({40, 40, 16}), masked) << "behind, below its top";
}

// The view's scroll moves the map under the buffer: scrolled 64 pixels
// right and 32 down, the wall is met by a buffer 64 left and 32 up.
TEST_F(SceneryMaskTest, TheScrollPlacesTheTiles) {
    platforms = {platform()};
    platforms[0].tiles[1][1] = {wall, 0, 0};
    loadPlatforms();
    tileScroll = {64 + 7, 32};
    PixelArt sprite(64, 8, 1);
    sceneryMask({160, 188}, sprite.buffer(), {40, 24, 0}, 0);
    EXPECT_EQ(pixelText(&sprite.at(28, 1), 8, 4, 64), masked);
}

// The wall on a cell raised by 16 units is drawn 16 rows higher.
TEST_F(SceneryMaskTest, ACellsHeightRaisesItsPicture) {
    platforms = {platform()};
    platforms[0].tiles[1][1] = {wall, 0, 2};
    loadPlatforms();
    PixelArt sprite(64, 8, 1);
    sceneryMask({224, 204}, sprite.buffer(), {40, 24, 0}, 0);
    EXPECT_EQ(pixelText(&sprite.at(28, 1), 8, 4, 64), masked);
}

// Roof 7 and the layers above it are left out while it is removed.
TEST_F(SceneryMaskTest, TheRemovedRoofAndWhatLiesAboveItDoNotMask) {
    platforms = {platform(Platform::kDrawable | 7), platform()};
    platforms[0].tiles[1][1] = {wall, 0, 0};
    platforms[1].tiles[1][1] = {wall, 0, 0};
    loadPlatforms();
    EXPECT_EQ(mask({40, 24, 0}, 7), whole);
    EXPECT_EQ(mask({40, 24, 0}, 5), masked);
}

// On a map of 2 by 2 metatiles (its picture 512 high) a buffer over the
// whole picture meets the wall of each metatile, at tiles (1, 1), (1, 9),
// (9, 1) and (9, 9), once; the place is behind all four.
TEST_F(SceneryMaskTest, EveryMetatileUnderTheBufferIsMet) {
    platforms = {platform()};
    platforms[0].tiles[1][1] = {wall, 0, 0};
    loadPlatforms(2);
    PixelArt sprite(1024, 512, 1);
    sceneryMask({0, 0}, sprite.buffer(), {250, 250, 0}, 0);
    int cleared = 0;
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 1024; x++)
            cleared += sprite.at(x, y) == 0;
    EXPECT_EQ(cleared, 4 * 8);
    for (const Point16 corner :
         {Point16{512, 480}, Point16{256, 352}, Point16{768, 352}, Point16{512, 224}})
        EXPECT_EQ(pixelText(&sprite.at(corner.x - 2, corner.y - 2), 4, 2, 1024),
                  art({"....", "...."}))
            << corner.x << "," << corner.y;
}

TEST_F(SceneryMaskTest, PlatformsThatAreNotDrawnDoNotMask) {
    platforms = {platform(0)};
    platforms[0].tiles[1][1] = {wall, 0, 0};
    loadPlatforms();
    EXPECT_EQ(mask({40, 24, 0}), whole);
}

}  // namespace
