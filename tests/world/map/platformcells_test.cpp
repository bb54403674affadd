#include <gtest/gtest.h>

#include "tests/support/world/tileworldtest.h"

namespace {

// Metatile 2 at (1, 0) of the map has platform 0 in layer 0. Item 3 is a
// tile group of 2 states of a 2 x 1 block, 2 cells a state; item 0 is an
// instance of it whose block starts at tile (8, 2) at height 16 (cell height
// 2), item 1 another elsewhere, item 2 an instance of no group. The group's
// cells show tiles 11 and 12 in state 0, 13 and 14 in state 1.
class PlatformCellTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        TileWorldMap& m = world.maps[0];
        m.cells = {0, 0, 2, 0};
        m.metaTiles.push_back(metaTile({0}));
        m.platforms = {platform()};
        m.items = {instanceItem(3, 8, 2, 16, 0), instanceItem(3, 20, 20, 0, 1),
                   instanceItem(activeItemIndexNullID, 8, 2, 16, 1), tileGroup(0, 2, 2, 1, 2)};
        m.groupCells = {{11, 0, 0}, {12, 0, 1}, {13, 0, 0}, {14, 0, 3}};
        m.states = {0, 0};
        world.banks[0].resize(20, tileInfo());
        world.banks[7].resize(1024, tileInfo());
    }

    // The metatile's platform with cell (u, v) set to `ref`.
    Platform* platformWith(int16_t u, int16_t v, TileRef ref) {
        Platform* p = meta(2)->fetchPlatform(0, 0);
        p->tiles[u][v] = ref;
        return p;
    }
};

TEST_F(PlatformCellTest, AnInstanceCellShowsItsGroupsCellForTheInstancesState) {
    load();
    newGame();
    Platform* p = platformWith(1, 2, instanceCell(3, 1, 0, 2));
    for (uint8_t state : {0, 1}) {
        stateArray[0].bytes[0] = state;
        TileSurface surface{};
        TileInfo* info = p->fetchTileRecord(0, {1, 2}, {8, 0}, surface);
        const uint16_t tile = state == 0 ? 12 : 14;
        EXPECT_EQ(info, tileAddress(tile));
        EXPECT_EQ(surface.info, info);
        EXPECT_EQ(surface.instance, &map().activeItemList[0]);
        EXPECT_EQ(surface.ref.tile, tile);
        EXPECT_EQ(surface.height, 16 + (state == 0 ? 8 : 24));
        int16_t height = 0, flags = -1;
        EXPECT_EQ(p->fetchTile(0, {1, 2}, {8, 0}, height, flags), info);
        EXPECT_EQ(height, surface.height);
        EXPECT_EQ(flags, 0);
    }
}

// Each cell shows its own tile, with no instance reported.
TEST_F(PlatformCellTest, WithoutAnInstanceOrItsGroupACellShowsItsOwnTile) {
    world.maps[0].groupCells.resize(3);  // state 1's second cell is missing
    load();
    newGame();
    stateArray[0].bytes[1] = 1;
    const struct {
        const char* what;
        TileRef ref;
        TileCoords cell, origin;
    } cases[] = {
        {"no instance at the spot", instanceCell(3, 0, 0, 2), {5, 5}, {8, 0}},
        {"an instance at another height", instanceCell(3, 1, 0, 3), {1, 2}, {8, 0}},
        {"the null group", instanceCell(activeItemIndexNullID, 0, 0, 2), {0, 2}, {8, 0}},
        {"a group beyond the list", instanceCell(9, 0, 0, 2), {0, 2}, {8, 0}},
        {"an instance named as group", instanceCell(1, 0, 0, 0), {4, 4}, {16, 16}},
        {"a group cell beyond the group data", instanceCell(3, 1, 0, 0), {5, 4}, {16, 16}},
    };
    for (const auto& c : cases) {
        Platform* p = platformWith(c.cell.u, c.cell.v, c.ref);
        TileSurface surface{};
        surface.instance = &map().activeItemList[2];
        TileInfo* info = p->fetchTileRecord(0, c.cell, c.origin, surface);
        EXPECT_NE(info, nullptr) << c.what;
        EXPECT_EQ(info, tileAddress(c.ref.tile)) << c.what;
        EXPECT_EQ(surface.instance, nullptr) << c.what;
        EXPECT_EQ(surface.height, c.ref.height * 8) << c.what;
    }
}

TEST_F(PlatformCellTest, CellsWithoutATileGiveNoneAndLeaveTheOutValues) {
    load();
    Platform* p = platformWith(0, 0, {0, 0, 4});
    p->tiles[0][1] = {3 << 10 | 1, 0, 4};  // a bank that is not there
    for (int16_t v : {0, 1}) {
        int16_t height = -1, flags = -1;
        EXPECT_EQ(p->fetchTile(0, {0, v}, {8, 0}, height, flags), nullptr);
        EXPECT_EQ(height, -1);
        EXPECT_EQ(flags, -1);
    }
}

}  // namespace
