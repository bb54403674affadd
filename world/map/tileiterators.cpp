// Walks over the metatiles of a rectangle and over every tile of every
// platform layer inside a rectangle of tiles.
#include "world/map/tile.h"

// Starts at the low corner; an empty rectangle gives null and leaves origin unwritten.
MetaTile* MetaTileIterator::first(TilePoint* origin) {
    mCoords = region.min;
    if (region.min.u >= region.max.u || region.min.v >= region.max.v)
        return nullptr;
    if (origin)
        *origin = mCoords << kPlatformShift;
    return mapList[mapNum].lookupMeta({mCoords.u, mCoords.v});
}

// v runs fastest; at its end u steps on and v starts over.
bool MetaTileIterator::iterate() {
    if (++mCoords.v < region.max.v)
        return true;
    if (++mCoords.u >= region.max.u)
        return false;
    mCoords.v = region.min.v;
    return true;
}

MetaTile* MetaTileIterator::next(TilePoint* origin) {
    if (!iterate())
        return nullptr;
    if (origin)
        *origin = mCoords << kPlatformShift;
    return mapList[mapNum].lookupMeta({mCoords.u, mCoords.v});
}

// The minimum rounds down and the maximum up, so partly covered metatiles are walked too: tiles 5
// up to but not including 17 span metatiles 0 to 2.
TileIterator::TileIterator(int16_t map, const TileRegion& reg)
    : metaIter(map,
               {{int16_t(reg.min.u >> kPlatformShift), int16_t(reg.min.v >> kPlatformShift), 0},
                {int16_t((reg.max.u + platformWidth - 1) >> kPlatformShift),
                 int16_t((reg.max.v + platformWidth - 1) >> kPlatformShift), 0}}),
      region(reg),
      mapNum(map) {}

// The part of the current metatile inside the region, in cells.
void TileIterator::clipToMetaTile() {
    tileReg = {{0, 0, 0}, {platformWidth, platformWidth, 0}};
    if (origin.u < region.min.u)
        tileReg.min.u = region.min.u & 7;
    // The comparison is strict because a limit on the metatile's own edge would mask to 0 and
    // empty the range. With a limit of 17, the metatile at 16 keeps only cell 0.
    if (region.max.u < origin.u + platformWidth)
        tileReg.max.u = region.max.u & 7;
    if (origin.v < region.min.v)
        tileReg.min.v = region.min.v & 7;
    if (region.max.v < origin.v + platformWidth)
        tileReg.max.v = region.max.v & 7;
}

// On to the next layer that has a platform, through the following
// metatiles; false when there is none.
bool TileIterator::iterateMeta() {
    for (;;) {
        if (++platIndex >= maxPlatforms) {
            metaTile = metaIter.next(&origin);
            if (!metaTile)
                return false;
            // Clipping reads origin, which metaIter.next has just moved.
            clipToMetaTile();
            platIndex = 0;
        }
        platform = metaTile->fetchPlatform(mapNum, platIndex);
        if (platform)
            return true;
    }
}

bool TileIterator::iterate() {
    if (++tCoords.v < tileReg.max.v)
        return true;
    if (++tCoords.u >= tileReg.max.u) {
        if (!iterateMeta())
            return false;
        // The limits are read only now, since iterateMeta may have clipped a new metatile.
        tCoords.u = tileReg.min.u;
    }
    tCoords.v = tileReg.min.v;
    return true;
}

// Tests the current cell before stepping, so first and next can share it; loc is written only when
// a tile is found.
TileInfo* TileIterator::query(TilePoint& loc, TileSurface* surface) {
    TileSurface local;
    TileSurface& record = surface ? *surface : local;
    for (;;) {
        TileInfo* info =
            platform->fetchTileRecord(mapNum, {tCoords.u, tCoords.v}, {origin.u, origin.v}, record);
        if (info) {
            loc = origin + tCoords;
            return info;
        }
        if (!iterate())
            return nullptr;
    }
}

TileInfo* TileIterator::first(TilePoint& loc, TileSurface* surface) {
    // Tested on the tile region itself because rounding outward can make an empty one cover a
    // metatile: 3 up to 3 becomes 0 up to 1.
    if (region.min.u >= region.max.u || region.min.v >= region.max.v)
        return nullptr;
    metaTile = metaIter.first(&origin);
    if (!metaTile)
        return nullptr;
    clipToMetaTile();
    platIndex = 0;
    platform = metaTile->fetchPlatform(mapNum, platIndex);
    // With no platform in layer 0, iterateMeta goes on from layer 1.
    if (!platform && !iterateMeta())
        return nullptr;
    tCoords = tileReg.min;
    return query(loc, surface);
}

// Needs a successful first, which sets the platform and the cell this steps from.
TileInfo* TileIterator::next(TilePoint& loc, TileSurface* surface) {
    if (!iterate())
        return nullptr;
    return query(loc, surface);
}
