/*
 * Keeps, for the metatiles around the centre actor, the height in each cell from which the roof
 * over him is left out. A rebuild gathers the nearby metatiles, lets those whose table fits the
 * current roof keep it, and hands other slots to the rest. A map's slot list leads from metatile
 * to table and the table names its owner, so both ends must change together. ripRoofID has to be
 * set before a rebuild, since tables are stamped with it and lookups ignore other stamps.
 */
#include "world/view/riptables.h"

#include <algorithm>
#include <span>

#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "world/view/roofs.h"

TilePoint ripTableCoords = NowherePoint;

namespace {

RipTable ripTables[kRipTableCount];

// The metatiles within about 256 units of a centre in u and in v, 4 or 5 each
// way: from the one 256 units before it to the one of the tile 255 units
// after it.
constexpr int16_t kAroundBefore = 256;
constexpr int16_t kAroundAfter = 271;

// With metatiles of 128 units, a centre at 1000 gives first 744 >> 7 = 5 and an exclusive end of
// 10, so 5 to 9; one at 1024 gives 6 to 9.
TileRegion metaTilesAround(const TilePoint& c) {
    auto first = [](int16_t x) { return int16_t((x - kAroundBefore) >> kMetaTileShift); };
    auto end = [](int16_t x) {
        return int16_t((((x + kAroundAfter) >> kTileShift) + platformWidth - 1) >> kPlatformShift);
    };
    return {{first(c.u), first(c.v), 0}, {end(c.u), end(c.v), 0}};
}

// From the roof's lowest platform up, each cell takes the height of the first
// platform with a tile in it.
void fillHeights(RipTable& table, MetaTile* meta, int16_t mapNum) {
    // If no platform carries the roof, layer reaches maxPlatforms, the second loop never runs and
    // the cells keep kNoRipHeight.
    int16_t layer = 0;
    while (layer < maxPlatforms) {
        const Platform* platform = meta->fetchPlatform(mapNum, layer);
        if (platform && platform->roofID() == uint16_t(ripRoofID))
            break;
        layer++;
    }
    int remaining = platformWidth * platformWidth;
    for (; layer < maxPlatforms && remaining > 0; layer++) {
        const Platform* platform = meta->fetchPlatform(mapNum, layer);
        if (!platform)
            continue;
        for (int16_t u = 0; u < platformWidth; u++) {
            for (int16_t v = 0; v < platformWidth; v++) {
                const TileRef& cell = platform->tiles[u][v];
                // The lowest tile wins: a cell already set stays, and an empty one is left for a
                // higher platform.
                if (table.heights[u][v] != kNoRipHeight || cell.tile == 0)
                    continue;
                table.heights[u][v] = static_cast<int16_t>((platform->height + cell.height) * 8);
                remaining--;
            }
        }
    }
}

// Gives the table in `slot` to a metatile, taking it from its former owner.
void buildTable(int16_t slot, MetaTile* meta, int16_t mapNum) {
    RipTable& table = ripTables[slot];
    if (MetaTile* former = metaTileAddress(table.metaID)) {
        int16_t& entry = former->ripTableIDRef(table.metaID.map);
        // The former owner may have been given another table since, and that newer entry must
        // survive.
        if (entry == slot)
            entry = -1;
    }
    meta->ripTableIDRef(mapNum) = slot;
    table.metaID = meta->thisID(mapNum);
    table.ripID = ripRoofID;
    std::fill_n(&table.heights[0][0], platformWidth * platformWidth, kNoRipHeight);
    if (ripRoofID != 0)
        fillHeights(table, meta, mapNum);
}

}  // namespace

void initRipTables() {
    for (RipTable& table : ripTables) {
        table.metaID = NoMetaTile;
        table.ripID = 0;
        std::fill_n(&table.heights[0][0], platformWidth * platformWidth, kNoRipHeight);
    }
    ripTableCoords = NowherePoint;
    ripRoofID = 0;
}

void buildRipTables() {
    GameObject* centre = getCenterActor();
    const int16_t mapNum = currentWorldMap();
    if (!centre || mapNum < 0)
        return;
    const TilePoint c = centre->getLocation();
    ripTableCoords = {int16_t(c.u >> kMetaTileShift), int16_t(c.v >> kMetaTileShift), 0};

    MetaTile* toDo[kRipTableCount];
    int16_t count = 0;
    MetaTileIterator metas(mapNum, metaTilesAround(c));
    for (MetaTile* meta = metas.first(); meta && count < kRipTableCount; meta = metas.next())
        toDo[count++] = meta;

    bool taken[kRipTableCount] = {};
    for (MetaTile*& meta : std::span(toDo, size_t(count))) {
        const int16_t slot = meta->ripTableIDRef(mapNum);
        // A table built for another roof does not count, so its slot can be handed out below.
        if (slot >= 0 && ripTables[slot].ripID == ripRoofID) {
            taken[slot] = true;
            meta = nullptr;
        }
    }
    int16_t slot = 0;
    for (MetaTile* meta : std::span(toDo, size_t(count))) {
        if (!meta)
            continue;
        // Each entry takes at most one slot and entries never outnumber slots, so a free one turns
        // up before the array ends.
        while (taken[slot])
            slot++;
        taken[slot] = true;
        buildTable(slot, meta, mapNum);
    }
}

RipTable* ripTableAddress(int16_t slot) {
    if (slot < 0)
        return nullptr;
    VERIFY(slot < kRipTableCount);
    return &ripTables[slot];
}

int16_t ripTableIndex(const RipTable* table) {
    return static_cast<int16_t>(table - ripTables);
}

RipTable* MetaTile::ripTable(int16_t mapNum) {
    RipTable* table = ripTableAddress(ripTableIDRef(mapNum));
    // After a roof change, a table not yet rebuilt reads as none.
    return table && table->ripID == ripRoofID ? table : nullptr;
}

int16_t& MetaTile::ripTableIDRef(int16_t mapNum) {
    return static_cast<int16_t*>(*mapList[mapNum].ripTableIDList)[thisID(mapNum).index];
}
