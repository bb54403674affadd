#include <gtest/gtest.h>

#include "core/services/display.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/world/pixelart.h"
#include "tests/support/world/tilepictures.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tilebanks.h"
#include "world/view/mapview.h"
#include "world/view/tiledraw.h"

namespace {

// The view's buffer is a PixelArt; the tiles of the platforms are added to
// image bank 0 (tile ids are their indexes) or to bank 1 with `inBank1`.
class MetaTileDrawTest : public TileWorldTest {
protected:
    void TearDown() override {
        tileDrawMap = nullptr;
        TileWorldTest::TearDown();
    }

    uint16_t tile(const TilePicture& picture, bool inBank1 = false) {
        TileImageBank& bank = banks[inBank1];
        return uint16_t(inBank1 << 10 | bank.add(picture));
    }

    // Loads the world with the banks and draws the platforms at `position`
    // into a width x height buffer.
    void draw(int width, int height, Point16 position) {
        for (int16_t b = 0; b < 2; b++) {
            world.banks[b] = banks[b].tiles;
            world.imageBanks[b] = banks[b].bytes;
        }
        if (!loaded)
            load();
        view = PixelArt(width, height);
        tileDrawMap = &view.buffer();
        currentMapNum = 0;
        Platform* list[] = {&platforms[0], &platforms[1], nullptr};
        drawMetaTileTiles(list, position, {0, 0});
    }

    std::string window(int x, int y, int width, int height) {
        return pixelText(&view.at(x, y), width, height, view.buffer().size.x);
    }

    TileImageBank banks[2];
    Platform platforms[2] = {platform(), platform()};
    PixelArt view{1, 1};
};

// Cell (1, 0) lies a row behind cell (0, 0), 32 pixels right and 16 up, so
// its picture's column c falls on (0, 0)'s column c + 32. The second
// platform's tile at (0, 0) stands a cell height of 8 units higher and has
// clear pixels on its left.
TEST_F(MetaTileDrawTest, LaterRowsAndLaterPlatformsCoverEarlierOnes) {
    platforms[0].tiles[1][0] = {tile(blockPicture(4, 0, 8, 1)), 0, 0};
    platforms[0].tiles[0][0] = {tile(blockPicture(18, 32, 40, 2)), 0, 0};
    platforms[1].tiles[0][0] = {tile(blockPicture(2, 36, 40, 3)), 0, 1};
    draw(64, 24, {32, 24});
    EXPECT_EQ(window(32, 3, 8, 14), art({"........", "11111111", "11111111", "22222222", "22222222",
                                         "22222222", "22222222", "22222222", "22222222", "22222222",
                                         "22222222", "22223333", "22223333", "22222222"}));
}

// Row 12 (u + v = 2) lies 32 rows above the metatile's position, row 11 48:
// with the position at 55 their tiles' rows fall on rows 22 and 6.
TEST_F(MetaTileDrawTest, CellsOnTheBuffersEdgesShowTheirInnerHalves) {
    const uint16_t one = tile(blockPicture(1, 0, 64, 1)), two = tile(blockPicture(1, 0, 64, 2));
    platforms[0].tiles[1][1] = {one, 0, 0};
    platforms[0].tiles[2][0] = {two, 0, 0};
    platforms[0].tiles[2][1] = {tile(blockPicture(1, 0, 64, 3)), 0, 0};
    platforms[0].tiles[1][2] = {tile(blockPicture(1, 0, 64, 4)), 0, 0};
    draw(64, 24, {0, 55});
    EXPECT_EQ(window(0, 22, 64, 1),
              art({"1111111111111111111111111111111122222222222222222222222222222222"}));
    EXPECT_EQ(window(0, 6, 64, 1),
              art({"3333333333333333333333333333333333333333333333333333333333333333"}));
}

// A tile whose top row would reach no further than the buffer's last row is
// left out.
TEST_F(MetaTileDrawTest, ATileReachingOnlyTheLastRowIsNotDrawn) {
    platforms[0].tiles[0][0] = {tile(blockPicture(3, 30, 34, 5)), 0, 0};
    const struct {
        int16_t y;
        std::string expected;
    } cases[] = {
        {8, art({"....", "....", "....", "....", "....", "5555", "5555", "5555"})},
        {9, art({"....", "....", "....", "....", "....", "....", "5555", "5555"})},
        {10, art({"....", "....", "....", "....", "....", "....", "....", "...."})},
    };
    for (const auto& c : cases) {
        draw(64, 8, {32, c.y});
        EXPECT_EQ(window(30, 0, 4, 8), c.expected) << c.y;
    }
}

TEST_F(MetaTileDrawTest, AfterAPurgeTheNextDrawFetchesTheBanksItNeeds) {
    platforms[0].tiles[0][0] = {tile(blockPicture(1, 0, 64, 1)), 0, 0};
    platforms[1].tiles[0][0] = {tile(blockPicture(1, 0, 64, 2), true), 0, 0};
    draw(64, 8, {32, 7});
    EXPECT_TRUE(tileImageBanks.isLocked(0) && tileImageBanks.isLocked(1));
    purgeTileBanks();
    EXPECT_FALSE(tileImageBanks.isLocked(0) || tileImageBanks.isLocked(1));
    draw(64, 8, {32, 7});
    EXPECT_TRUE(tileImageBanks.isLocked(0) && tileImageBanks.isLocked(1));
    EXPECT_EQ(window(0, 6, 64, 1),
              art({"2222222222222222222222222222222222222222222222222222222222222222"}));
}

}  // namespace
