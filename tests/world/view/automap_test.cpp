#include <gtest/gtest.h>

#include <string>

#include "core/files/savefile.h"
#include "objects/store/objectstate.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tile.h"
#include "world/view/automap.h"

namespace {

// Map 0 is 3 by 3 metatiles, map 1 7 by 7; each has a world, world 0 current.
class AutoMapTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        world.maps.resize(2);
        world.maps[0].mapSize = 3;
        world.maps[0].cells = {1, 0, 1, 0, 1, 0, 1, 0, 1};
        world.maps[1].mapSize = 7;
        load();
        initWorlds();
        initAutoMap();
    }
    void TearDown() override {
        cleanupWorlds();
        TileWorldTest::TearDown();
    }

    // The map's seen marks, a row of '#' (seen) and '.' for each u.
    std::string seen(int16_t mapNum) {
        std::string rows;
        const int16_t size = map(mapNum).mapSize;
        for (int16_t u = 0; u < size; u++) {
            for (int16_t v = 0; v < size; v++)
                rows += (map(mapNum).mapCells()[u * size + v] & kCellSeen) ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }
};

// The square of five by five metatiles about the centre's, cut by the border,
// loses its four corners as cut: at a corner of the map the centre's own
// metatile stays unseen.
TEST_F(AutoMapTest, MarkingSetsTheSquareAroundTheCentreLessItsCorners) {
    const struct {
        ObjectID world;
        TilePoint centre;
        const char* seen;
    } cases[] = {
        {WorldBaseID, {0, 0, 0}, ".#.\n###\n.#.\n"},
        {WorldBaseID, {127, 383, 40}, ".#.\n###\n.#.\n"},
        {WorldBaseID + 1,
         {3 * 128 + 64, 3 * 128, 0},
         ".......\n"
         "..###..\n"
         ".#####.\n"
         ".#####.\n"
         ".#####.\n"
         "..###..\n"
         ".......\n"},
        {WorldBaseID + 1,
         {6 * 128, 5 * 128, 0},
         ".......\n"
         ".......\n"
         ".......\n"
         ".......\n"
         "....##.\n"
         "...####\n"
         "....##.\n"},
        {WorldBaseID + 1,
         {-300, 3 * 128, 0},
         ".......\n.......\n.......\n.......\n"
         ".......\n.......\n.......\n"},
    };
    for (const auto& c : cases) {
        setCurrentWorld(c.world);
        const int16_t mapNum = int16_t(c.world - WorldBaseID);
        markAutoMap(c.centre);
        EXPECT_EQ(seen(mapNum), c.seen) << c.centre.u << "," << c.centre.v;
        EXPECT_EQ(seen(int16_t(1 - mapNum)).find('#'), std::string::npos);
        initAutoMap();
    }
}

TEST_F(AutoMapTest, TheChunkKeepsOneBitACellOfEveryMapAndLoadsBackWhatItSaved) {
    markAutoMap({0, 0, 0});
    setCurrentWorld(WorldBaseID + 1);
    markAutoMap({3 * 128, 3 * 128, 0});
    const std::string map0 = seen(0), map1 = seen(1);
    // 9 + 49 cells; map 0's marks are bits 1, 3, 4, 5 and 7 of the first byte.
    const std::string saved = ChunkFixture().written(saveAutoMap);
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(uint8_t(saved[0]), 0xBA);

    initAutoMap();
    EXPECT_EQ(seen(0), "...\n...\n...\n");
    ChunkFixture().read(chunkId("AMAP"), saved, loadAutoMap);
    EXPECT_EQ(seen(0), map0);
    EXPECT_EQ(seen(1), map1);
    EXPECT_EQ(ChunkFixture().written(saveAutoMap), saved);
    // The metatile numbers in the cells stay.
    EXPECT_EQ(map(0).lookupMeta({2, 2})->thisID(0), (MetaTileID{0, 1}));
    EXPECT_EQ(map(0).lookupMeta({2, 1})->thisID(0), (MetaTileID{0, 0}));
}

// A chunk made for maps of other sizes is refused whole, before any cell
// changes: one too short by the check on each bit, one too long as a
// damaged saved game.
TEST_F(AutoMapTest, AChunkOfAnotherSizeIsRefusedAndChangesNothing) {
    markAutoMap({0, 0, 0});
    const std::string before = seen(0);
    EXPECT_EQ(failedCheckText([&] {
                  ChunkFixture().read(chunkId("AMAP"), std::string(7, '\xFF'), loadAutoMap);
              }),
              "VERIFY failed in automap, line N: (( totalMapIndex >> 3 ) < archiveBufSize)\n");
    EXPECT_THROW(ChunkFixture().read(chunkId("AMAP"), std::string(9, '\xFF'), loadAutoMap),
                 SaveGameReadError);
    EXPECT_EQ(seen(0), before);
    EXPECT_EQ(seen(1).find('#'), std::string::npos);
}

}  // namespace
