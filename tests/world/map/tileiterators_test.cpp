#include <gtest/gtest.h>

#include <string>

#include "tests/support/world/tileworldtest.h"

namespace {

// Tiles 1 in every cell of platform 0 and 2 in every cell of platform 1;
// metatile 2 holds them in layers 0 and 2, metatile 3 in layer 1 only.
// Metatile 2 lies at (0, 0) and (1, 1) of a 3 x 3 map, metatile 3 at (1, 0)
// and (0, 1).
class TileIteratorTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        TileWorldMap& m = world.maps[0];
        m.mapSize = 3;
        m.cells = {2, 3, 0, 3, 2, 0, 0, 0, 0};
        m.metaTiles.push_back(metaTile({0, kEmptyLayer, 1}));
        m.metaTiles.push_back(metaTile({kEmptyLayer, 1}));
        Platform one = platform(), two = platform();
        for (int u = 0; u < 8; u++)
            for (int v = 0; v < 8; v++) {
                one.tiles[u][v] = {1, 0, 0};
                two.tiles[u][v] = {2, 0, 1};
            }
        one.tiles[2][2].tile = 0;  // a cell without a tile is passed over
        m.platforms = {one, two};
        world.banks[0] = {tileInfo(), tileInfo(), tileInfo()};
        load();
    }
    // The walk as "u,v:tile" in order.
    std::string walk(TileRegion region) {
        TileIterator iter(0, region);
        std::string text;
        TilePoint at;
        TileSurface surface{};
        for (TileInfo* info = iter.first(at, &surface); info; info = iter.next(at, &surface)) {
            EXPECT_EQ(info, surface.info);
            text += std::to_string(at.u) + "," + std::to_string(at.v) + ":" +
                    std::to_string(surface.ref.tile) + " ";
        }
        return text;
    }
};

TEST_F(TileIteratorTest, ARegionWithoutWidthYieldsNothing) {
    EXPECT_EQ(walk({{3, 3, 0}, {3, 9, 0}}), "");
    EXPECT_EQ(walk({{3, 3, 0}, {9, 3, 0}}), "");
    EXPECT_EQ(walk({{5, 5, 0}, {2, 9, 0}}), "");
}

TEST_F(TileIteratorTest, InsideOneMetaTileOnlyItsCellsInTheRegionLayerByLayer) {
    EXPECT_EQ(walk({{1, 1, 0}, {3, 4, 0}}),
              "1,1:1 1,2:1 1,3:1 2,1:1 2,3:1 "                  // layer 0, without (2, 2)
              "1,1:2 1,2:2 1,3:2 2,1:2 2,2:2 2,3:2 ");          // layer 2
    EXPECT_EQ(walk({{9, 2, 0}, {11, 3, 0}}), "9,2:2 10,2:2 ");  // metatile 3
}

TEST_F(TileIteratorTest, ARegionEndingOnAMultipleOfEightCoversItsLastMetaTileWhole) {
    const std::string text = walk({{6, 7, 0}, {16, 8, 0}});
    std::string expected;
    for (int u = 6; u < 8; u++)
        expected += std::to_string(u) + ",7:1 ";
    for (int u = 6; u < 8; u++)
        expected += std::to_string(u) + ",7:2 ";
    for (int u = 8; u < 16; u++)
        expected += std::to_string(u) + ",7:2 ";
    EXPECT_EQ(text, expected);
}

// Outside the map every metatile is metatile 1, which has no platforms.
TEST_F(TileIteratorTest, MetaTilesBeyondTheMapAreMetaTileOne) {
    EXPECT_EQ(walk({{-8, -8, 0}, {0, 0, 0}}), "");
    TilePoint origin;
    MetaTileIterator iter(0, {{-1, 2, 0}, {1, 4, 0}});
    std::string text;
    for (MetaTile* m = iter.first(&origin); m; m = iter.next(&origin))
        text += std::to_string(origin.u) + "," + std::to_string(origin.v) + ":" +
                std::to_string(m->thisID(0).index) + " ";
    EXPECT_EQ(text, "-8,16:1 -8,24:1 0,16:0 0,24:1 ");
}

}  // namespace
