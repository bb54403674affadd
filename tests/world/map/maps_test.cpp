/*
 * Loads small tile worlds and checks the map, metatile and tile lookups on them, along with the
 * loads that must fail. A test edits the description in world, and load() turns it into the global
 * lists that the lookups read. Later edits to the description therefore show only after
 * loaded.reset() and another load(). Damaged resources go in through world.replaced, and the text
 * of the failed check is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tileresources.h"

namespace {

using MapsTest = TileWorldTest;

TEST_F(MapsTest, TheMapsAreCountedFromZeroWhileTheirGridIsThere) {
    // Map 3 still has its grid, but the missing grid of map 2 stops the count at 2.
    world.maps.resize(3);
    world.replaced[tileResId('M', 'A', 'P', 2)] = {};  // a gap ends the count
    world.maps.resize(4);
    load();
    EXPECT_EQ(worldCount, 2);
    EXPECT_EQ(map(1).worldID, WorldBaseID + 1);
    EXPECT_EQ(map(1).mapHeight, 2 << 8);
    EXPECT_EQ(map(1).activeCount, 0);
    EXPECT_EQ(map(1).activeItemList, nullptr);
    loaded.reset();
    EXPECT_EQ(worldCount, 0);
    EXPECT_EQ(mapList, nullptr);
}

// Outside the map is metatile 1 whatever the edge mode; bit 15 of a cell
// (the auto map's) is not part of its metatile number.
TEST_F(MapsTest, LookupMetaGivesTheCellsMetaTileInsideAndMetaTileOneOutside) {
    // The cells run along v first: in this 2 x 2 grid (0, 1) is cell 1 and (1, 0) is cell 2, where
    // 0x8003 without bit 15 is metatile 3.
    world.maps[0].cells = {0, 2, 0x8003, 0};
    world.maps[0].metaTiles.resize(4, metaTile());
    // Each axis needs its own bounds check: (0, 2) would otherwise work out as cell 2, which is
    // inside the grid, and give metatile 3 instead of 1.
    const struct {
        int16_t u, v, meta;
    } cases[] = {{0, 0, 0},  {0, 1, 2}, {1, 0, 3}, {1, 1, 0},      {-1, 0, 1},
                 {0, -1, 1}, {2, 0, 1}, {0, 2, 1}, {-32768, 0, 1}, {5, 5, 1}};
    for (int16_t edgeMode : {0, 1, 2, 3, 4}) {
        world.maps[0].edgeMode = edgeMode;
        load();
        EXPECT_EQ(map().edgeMode(), edgeMode);
        for (const auto& c : cases)
            EXPECT_EQ(map().lookupMeta({c.u, c.v})->thisID(0), (MetaTileID{0, c.meta}))
                << c.u << "," << c.v << " edge mode " << edgeMode;
        loaded.reset();
    }
}

TEST_F(MapsTest, MetaTileIdsLeadBackToTheirRecords) {
    world.maps.resize(2);
    load();
    EXPECT_EQ(metaTileAddress({1, 1}), meta(1, 1));
    EXPECT_EQ(meta(1, 1)->thisID(1), (MetaTileID{1, 1}));
    EXPECT_EQ(metaTileAddress(NoMetaTile), nullptr);
    // This changes the description only, so the world has to be unloaded and loaded again before
    // the record shows it.
    world.maps[0].metaTiles[1].ambientSound = 7;
    loaded.reset();
    load();
    EXPECT_EQ(meta(1)->ambientSoundID(), 7);
}

// Tiles 1 to 9 of bank 0, tile 6 animated by cycle 1 (frames 7 and 8, now
// 8), tile 8 itself by cycle 2 and tile 9 by a cycle that does not exist.
class TileAddressTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        world.banks[0].resize(10, tileInfo());
        // Cycle numbers count from 1, so cycle 1 is cycleList[0]; with two cycles in the list, 5
        // names none.
        world.banks[0][6].cycleNum = 1;
        world.banks[0][8].cycleNum = 2;
        world.banks[0][9].cycleNum = 5;
        world.cycles = {tileCycle({7, 8}, 1), tileCycle({1})};
        load();
    }
    // The description of tile i of bank 0 as the bank holds it.
    TileInfo* bankTile(int i) { return tileAddress(1) - 1 + i; }
};

TEST_F(TileAddressTest, NoTileAMissingBankOrAnIndexBeyondTheBankIsNone) {
    // A tile number holds the bank above its low ten bits and the index within them, so 1 << 10 |
    // 1 is tile 1 of bank 1. Bank 0 has records 0 to 9, which makes 10 the first index beyond it;
    // number 0 means no tile although record 0 exists.
    EXPECT_NE(tileAddress(1), nullptr);
    EXPECT_EQ(tileAddress(0), nullptr);
    EXPECT_EQ(tileAddress(10), nullptr);
    EXPECT_EQ(tileAddress(1 << 10 | 1), nullptr);
    EXPECT_EQ(tileAddress(0xFFFF), nullptr);
}

TEST_F(TileAddressTest, ACycledTileShowsItsCyclesCurrentFrameOnlyOnce) {
    EXPECT_EQ(tileAddress(6), bankTile(6));  // no cycles before a game
    newGame();
    EXPECT_EQ(tileAddress(6), bankTile(8));
    // Tile 8 on its own shows tile 1, yet tile 6 above stops at tile 8: the frame's own cycle is
    // not followed.
    EXPECT_EQ(tileAddress(8), bankTile(1));
    EXPECT_EQ(tileAddress(9), bankTile(9));
    // The current frame is read at each lookup, so setting it to 0 shows tile 7 at once.
    cycleList[0].currentFrame = 0;
    EXPECT_EQ(tileAddress(6), bankTile(7));
}

}  // namespace

namespace {

// Each damaged resource fails the load with its own text.
TEST_F(MapsTest, DamagedMapResourcesFailTheLoadWithTheirText) {
    // Builds a grid resource: the size as a low and a high byte, two more bytes, then zeroed cells
    // of two bytes each. grid(2, 3) is 10 bytes long where a 2 x 2 map needs 12. grid(-2, 4) has
    // as many cells as -2 squared, so a check of the length alone would let it through.
    auto grid = [](int16_t size, int cells) {
        Bytes bytes{uint8_t(size), uint8_t(size >> 8), 2, 0};
        bytes.resize(4 + 2 * size_t(cells));
        return bytes;
    };
    MetaTile cached = metaTile({0x8001});
    const struct {
        const char* what;
        RES_ID id;
        Bytes bytes;
        const char* text;
    } cases[] = {
        {"a grid smaller than its size", tileResId('M', 'A', 'P', 0), grid(2, 3),
         "Unable to load map"},
        {"no room for the size", tileResId('M', 'A', 'P', 0), {2, 0}, "Unable to load map"},
        {"a size of 0", tileResId('M', 'A', 'P', 0), grid(0, 4), "Unable to load map"},
        {"a negative size", tileResId('M', 'A', 'P', 0), grid(-2, 4), "Unable to load map"},
        {"no metatiles", tileResId('M', 'E', 'T', 0), {}, "Unable to load meta tile list"},
        {"a stack naming a cache entry", tileResId('M', 'E', 'T', 0),
         recordBytes(std::vector<MetaTile>{metaTile(), cached}), "Unable to load meta tile list"},
        {"an instance of a group beyond the list", tileResId('T', 'A', 'G', 0),
         recordBytes(std::vector<ActiveItem>{instanceItem(1, 0, 0, 0, 0)}),
         "Unable to load active item list"},
        {"an instance of an instance", tileResId('T', 'A', 'G', 0),
         recordBytes(std::vector<ActiveItem>{instanceItem(0, 0, 0, 0, 0)}),
         "Unable to load active item list"},
        {"more items than ids can name", tileResId('T', 'A', 'G', 0),
         Bytes(sizeof(ActiveItem) * (activeItemIndexNullID + 1)),
         "Unable to load active item list"},
    };
    for (const auto& c : cases) {
        // Assigning the whole map drops the previous case's damage, so each load meets one damaged
        // resource.
        world.replaced = {{c.id, c.bytes}};
        EXPECT_EQ(failedCheckText([&] { load(); }), c.text) << c.what;
        EXPECT_EQ(mapList, nullptr) << c.what;
    }
}

// Item ids hold maps 0 to 7 only.
TEST_F(MapsTest, ItemsOnAMapBeyondTheIdsReachFailTheLoad) {
    world.maps.resize(9);
    world.maps[7].items = {tileGroup(0, 1, 1, 1, 1)};
    // Nine maps load while map 8 has no items, which shows that the failure below comes from its
    // item and not from the number of maps.
    load();
    loaded.reset();
    world.maps[8].items = {tileGroup(0, 1, 1, 1, 1)};
    EXPECT_EQ(failedCheckText([&] { load(); }), "Unable to load active item list");
}

TEST_F(MapsTest, ACellNamingAMetaTileBeyondTheListFailsItsCheck) {
    world.maps[0].cells = {0, 2};
    // The load accepts the bad cell, and the check fails only when that cell is looked up.
    load();
    EXPECT_EQ(map().lookupMeta({0, 0}), meta(0));
    EXPECT_EQ(failedCheckText([&] {
                  map().lookupMeta({0, 1});
              }),
              "VERIFY failed in maps, line N: (mtile < metaCount)\n");
}

}  // namespace
