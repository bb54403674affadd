// The terrain queries on a small map: the kinds in a box and along a line,
// and the ground under a point.
#include "objects/neighbours/world.h"
#include "tests/world/terrainfixture.h"

namespace {

constexpr int32_t kind0 = 0x1, kind1 = 0x2, kind3 = 0x8, kind4 = 0x10, kind5 = 0x20,
                  kind18 = 0x40000;

// A box of units from (minU, 2, minZ) to (maxU, 10, maxZ).
TileRegion box(int16_t minU, int16_t maxU, int16_t minZ = 0, int16_t maxZ = 8) {
    return {{minU, 2, minZ}, {maxU, 10, maxZ}};
}

// Tile (0, 0) has kind 18 on its low-u half and kind 1 on the other; tile
// (1, 0) is a triggering wall.
TEST(TerrainPointTest, ASixteenthHasKindAWhereTheMaskHasItsBitElseKindB) {
    // Column u >> 2 & 3, row v >> 2 & 3: bit 4 * column + row.
    EXPECT_EQ(subTileBit({0, 0, 0}), 1);
    EXPECT_EQ(subTileBit({15, 15, 0}), 1 << 15);
    EXPECT_EQ(subTileBit({16 + 12, 3, 0}), 1 << 12);
    TileInfo tile{};
    tile.terrainMask = 1 << 15;
    tile.terrainA = 4;
    tile.terrainB = 1;
    EXPECT_EQ(pointTerrain(&tile, {15, 15, 0}), 1 << 4);
    EXPECT_EQ(pointTerrain(&tile, {0, 0, 0}), 1 << 1);
    EXPECT_EQ(pointTerrain(nullptr, {0, 0, 0}), 0);
}

TEST_F(TerrainTest, ABoxSeesTheSixteenthsItCoversAndNoTileBeyondItsHighEdge) {
    cell(0, 0, 0, halfTile);
    cell(0, 1, 0, wallTile, 0, 0x08);
    load();
    const struct {
        int16_t minU, maxU;
        int32_t mask;
    } cases[] = {
        {8, 12, kind1},
        {0, 8, kind18},
        {7, 9, kind18 | kind1},
        {8, 16, kind1},  // ends on the wall's border: neither its kind nor its trigger
        {8, 17, kind1 | kind5 | terrainTrigger},
        {16, 20, kind5 | terrainTrigger},
    };
    for (const auto& c : cases)
        EXPECT_EQ(volumeTerrain(0, box(c.minU, c.maxU)), c.mask) << c.minU << ".." << c.maxU;
}

// A block 16 high at height 0: from on top it is open ground, so an object
// standing on it is not walled in by it.
TEST_F(TerrainTest, ARaisedBlockIsOpenGroundToABoxStandingOnIt) {
    cell(0, 0, 0, blockTile);
    load();
    const struct {
        int16_t minZ, maxZ;
        int32_t mask;
    } cases[] = {
        {15, 55, kind4}, {16, 56, kind0}, {17, 57, 0},  // above it
        {-40, 0, 0},                                    // below it
        {-40, 1, kind4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(volumeTerrain(0, box(2, 10, c.minZ, c.maxZ)), c.mask) << c.minZ;
}

// Layer 1 has a floor 24 up over the ground floor.
TEST_F(TerrainTest, AFloorMoreThanSixteenAboveTheBoxBottomIsTooHighAStep) {
    cell(1, 0, 0, floorTile, 3);
    load();
    EXPECT_EQ(volumeTerrain(0, box(2, 10, 7, 47)), kind1 | kind3);  // 17 below it
    EXPECT_EQ(volumeTerrain(0, box(2, 10, 8, 48)), kind1);          // 16 below it
    EXPECT_EQ(squareTerrain(0, {6, 6, 7}, 4, 40), kind1 | kind3);
    EXPECT_EQ(rectTerrain(0, {6, 6, 8}, 4, 2, 40), kind1);
}

TEST_F(TerrainTest, TheGroundIsTheHighestSurfaceBelowTheObjectsTopElseTheLowestAbove) {
    cell(1, 1, 0, floorTile, 8);  // a storey at 64 over the ground floor
    cell(0, 2, 0, noTile);        // a storey at 64 alone
    cell(1, 2, 0, floorTile, 8);
    cell(0, 3, 0, noTile);  // storeys at 64 and 32, none below
    cell(1, 3, 0, floorTile, 8);
    cell(2, 3, 0, floorTile, 4);
    cell(0, 4, 0, noTile);  // no layer at all
    cell(0, 5, 0, waterTile);
    cell(0, 6, 0, blockTile);
    cell(0, 7, 0, slopeTile);
    cell(0, 0, 1, noGroundTile);
    load();
    const struct {
        const char* what;
        TilePoint at;  // of an object 8 high
        int16_t ground;
        uint16_t tile;
        uint8_t layer;
    } cases[] = {
        {"floor", {8, 8, 0}, 0, floorTile, 0},
        {"under a storey", {24, 8, 0}, 0, floorTile, 0},
        {"top reaching into the storey", {24, 8, 57}, 64, floorTile, 1},
        {"top just below the storey", {24, 8, 56}, 0, floorTile, 0},
        {"only a storey above", {40, 8, 0}, 64, floorTile, 1},
        {"the lowest of two above", {56, 8, 0}, 32, floorTile, 2},
        {"no layer", {72, 8, 0}, 0, noTile, 0},
        {"water", {88, 8, 0}, -24, waterTile, 0},
        {"block", {104, 8, 0}, 16, blockTile, 0},
        {"slope halfway up", {120, 8, 0}, 8, slopeTile, 0},
        {"no ground kind", {8, 24, 0}, 0, noTile, 0},
        {"outside the map", {-8, 8, 0}, 0, noTile, 0},
    };
    for (const auto& c : cases) {
        TileSurface surface{};
        surface.height = 99;
        uint8_t layer = 99;
        EXPECT_EQ(tileSlopeHeight(c.at, 0, 8, &surface, &layer), c.ground) << c.what;
        EXPECT_EQ(surface.info, c.tile ? tileAddress(c.tile) : nullptr) << c.what;
        EXPECT_EQ(layer, c.layer) << c.what;
        // Ground is where the ground height finds a surface.
        EXPECT_EQ(hasGround(0, c.at), c.tile != noTile) << c.what;
        if (c.tile == noTile) {
            EXPECT_EQ(surface.height, 0) << c.what;
        }
    }
}

TEST_F(TerrainTest, TheGroundUnderAnObjectIsForItsHeightInItsWorldsMap) {
    cell(1, 0, 0, floorTile, 8);
    load();
    // The rock is 8 high, the actor 40: only the actor's top reaches the
    // storey from 30.
    GameObject* stone = place(5, rock, kWorld, {8, 8, 30});
    EXPECT_EQ(objTileSlopeHeight(stone->location, stone), 0);
    EXPECT_EQ(objTileSlopeHeight(stone->location, obj(kActor)), 64);
    EXPECT_EQ(mapTileSlopeHeight(stone->location, 0, obj(kActor)), 64);
}

// Along v = 8: floor, a wall 32 high, a block 16 high, floor. A level line
// at height 10 passes over the floors.
TEST_F(TerrainTest, ALineSeesTheTilesItCrossesAtItsHeightUpToTheStopMask) {
    cell(0, 1, 0, wallTile);
    cell(0, 2, 0, blockTile);
    load();
    const struct {
        TilePoint from, to;
        int32_t stop;
        int32_t mask;
    } cases[] = {
        {{8, 8, 10}, {56, 8, 10}, 0, kind5 | kind4},
        {{56, 8, 10}, {8, 8, 10}, 0, kind5 | kind4},
        {{8, 8, 10}, {56, 8, 10}, terrainSolid, kind5},      // stops behind the wall
        {{8, 8, 20}, {56, 8, 20}, 0, kind5},                 // over the block
        {{8, 8, 40}, {56, 8, 40}, 0, 0},                     // over the wall too
        {{8, 8, 40}, {56, 8, 0}, 0, kind5 | kind4 | kind1},  // coming down to the floor
        {{8, 8, 10}, {40, 40, 10}, 0, 0},                    // a diagonal past the wall
        {{8, 8, 10}, {40, 20, 10}, 0, kind5},                // a shallow one through it
        {{17, 1, 0}, {18, 3, 50}, terrainSolid, 0},          // inside one sixteenth
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineTerrain(0, c.from, c.to, c.stop), c.mask)
            << c.from.u << "," << c.from.v << "," << c.from.z << " to " << c.to.u << "," << c.to.v
            << "," << c.to.z;
}

// Tile (7, 1) of the first metatile is the one cell of an instance whose
// group shows triggering floor; tile (7, 2) is triggering floor of its own.
TEST_F(TerrainTest, OnlyAnInstancesTriggerCellUnderfootCountsAsATrigger) {
    TileWorldMap& m = tiles.maps[0];
    m.items = {tileGroup(0, 1, 1, 1, 1), instanceItem(0, 7, 1, 0, 0)};
    m.groupCells = {{floorTile, 0x08, 0}};
    m.platforms[0].tiles[7][1] = instanceCell(0, 0, 0, 0);
    cell(0, 7, 2, floorTile, 0, 0x08);
    load();
    GameObject* stone = place(5, rock, kWorld, {120, 24, 0});
    TileSurface surface{};
    EXPECT_EQ(terrainUnderObject(stone, surface), kind1 | terrainTrigger);
    EXPECT_EQ(surface.instance, &mapList[0].activeItemList[1]);
    stone->location = {120, 40, 0};
    EXPECT_EQ(volumeTerrain(0, {{116, 36, 0}, {124, 44, 8}}), kind1 | terrainTrigger);
    EXPECT_EQ(terrainUnderObject(stone, surface), kind1);
    EXPECT_EQ(surface.info, tileAddress(floorTile));
}

}  // namespace
