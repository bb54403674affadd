// The search's copy of the ground and the terrain queries over it.
#include <cstring>

#include "core/errors/errors.h"
#include "motion/paths/pathgrid.h"
#include "world/map/terrain.h"

// Holds the direction tables and a private copy of the ground around a search, with the height and
// terrain queries that read it. The constructor clears the caller's array, `fetchSubMetas` fills
// it piece by piece through `copySubMeta`, and a bit per sub-metatile stops a second copy. The
// queries do not fetch: ground not copied yet reads as empty, so the fetch must come first.
// Directions d and d + 4 are opposite, and odd ones run along an axis.
const TilePoint unitDirTable[8] = {{1, 1, 0},   {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0},
                                   {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}};
const TilePoint quarterDirTable[8] = {{4, 4, 0},   {0, 4, 0},  {-4, 4, 0}, {-4, 0, 0},
                                      {-4, -4, 0}, {0, -4, 0}, {4, -4, 0}, {4, 0, 0}};
const TilePoint tileDirTable[8] = {{16, 16, 0},   {0, 16, 0},  {-16, 16, 0}, {-16, 0, 0},
                                   {-16, -16, 0}, {0, -16, 0}, {16, -16, 0}, {16, 0, 0}};

PathTileRegion::PathTileRegion(int16_t map, TilePoint org, TilePoint size, PathTileInfo* tileArray)
    : mapNum(map), origin(org), area(size), array(tileArray) {
    // Counts the sub-metatiles touched, partly covered ones included: an origin at 5 with 30 tiles
    // spans tiles 5 to 34, which is (1 + 30 + 3) >> 2 = 8 columns.
    subMetaCols = int16_t(((origin.u & 3) + area.u + 3) >> 2);
    subMetaRows = int16_t(((origin.v & 3) + area.v + 3) >> 2);
    VERIFY(subMetaCols * subMetaRows <= kFetchedBytes * 8);
    std::memset(fetched, 0, sizeof fetched);
    // A null surface tile means an empty layer, so the copy may skip missing ground. The array
    // must hold `maxPlatforms` entries for each tile of the area.
    std::memset(array, 0, sizeof(PathTileInfo) * maxPlatforms * size_t(area.u) * size_t(area.v));
}

// Entries run by layer, then v, then u, so the layers of one tile lie together and can be walked
// from the returned pointer.
const PathTileInfo* PathTileRegion::tileLayers(int16_t u, int16_t v) const {
    VERIFY(u >= origin.u && (u - origin.u) < area.u);
    VERIFY(v >= origin.v && (v - origin.v) < area.v);
    return array + ((u - origin.u) * area.v + (v - origin.v)) * maxPlatforms;
}

void PathTileRegion::fetchSubMetas(TileCoords start, TileCoords size) {
    const int16_t su0 = int16_t(start.u >> 2), sv0 = int16_t(start.v >> 2);
    const int16_t cols = int16_t(((start.u & 3) + size.u + 3) >> 2);
    const int16_t rows = int16_t(((start.v & 3) + size.v + 3) >> 2);
    for (int16_t su = su0; su < su0 + cols; su++) {
        for (int16_t sv = sv0; sv < sv0 + rows; sv++) {
            const int n = (su - (origin.u >> 2)) * subMetaRows + (sv - (origin.v >> 2));
            if (n < 0 || n >= subMetaCols * subMetaRows)
                continue;
            if (fetched[n >> 3] & (1 << (n & 7)))
                continue;
            copySubMeta(su, sv);
            // Marked even when the map has no metatile there, so that empty ground is not looked
            // up again.
            fetched[n >> 3] |= uint8_t(1 << (n & 7));
        }
    }
}

// The cells of an instance show its group's cells for its state; the
// platform's own cell query does that substitution.
void PathTileRegion::copySubMeta(int16_t su, int16_t sv) {
    // A metatile is two sub-metatiles wide; the shift rounds down, so -1 belongs to metatile -1
    // and not to 0.
    const TileCoords meta{int16_t(su >> 1), int16_t(sv >> 1)};
    MetaTile* metaTile = mapList[mapNum].lookupMeta(meta);
    if (!metaTile)
        return;
    int16_t u0 = int16_t(4 * su - origin.u), v0 = int16_t(4 * sv - origin.v);
    int16_t width = u0 + 4 < area.u ? 4 : int16_t(area.u - u0);
    int16_t height = v0 + 4 < area.v ? 4 : int16_t(area.v - v0);
    // Cuts off what lies before the region's edge. With the origin at 5, sub-metatile 1 starts at
    // tile 4, so u0 is -1: the width drops from 4 to 3 and the copy starts at 0.
    if (u0 < 0) {
        width = int16_t(width + u0);
        u0 = 0;
    }
    if (v0 < 0) {
        height = int16_t(height + v0);
        v0 = 0;
    }
    if (width <= 0 || height <= 0)
        return;
    const TileCoords metaOrigin{int16_t(meta.u * platformWidth), int16_t(meta.v * platformWidth)};
    // Back from region to map coordinates, then to the place inside the 8-tile platform: in the
    // same example (0 + 5) & 7 = 5, and tiles 5 to 7 are copied.
    const int16_t pu0 = int16_t((u0 + origin.u) & 7), pv0 = int16_t((v0 + origin.v) & 7);
    VERIFY(pu0 + width <= platformWidth);
    VERIFY(pv0 + height <= platformWidth);
    for (int16_t k = 0; k < maxPlatforms; k++) {
        Platform* platform = metaTile->fetchPlatform(mapNum, k);
        if (!platform || !(platform->flags & Platform::kDrawable))
            continue;
        for (int16_t pu = pu0; pu < pu0 + width; pu++) {
            for (int16_t pv = pv0; pv < pv0 + height; pv++) {
                int16_t h = 0, flags = 0;
                TileInfo* info = platform->fetchTile(mapNum, {pu, pv}, metaOrigin, h, flags);
                const int16_t ru = int16_t(metaOrigin.u + pu - origin.u);
                const int16_t rv = int16_t(metaOrigin.v + pv - origin.v);
                PathTileInfo& ti = array[(ru * area.v + rv) * maxPlatforms + k];
                ti.surfaceTile = info;
                ti.surfaceHeight = info ? h : int16_t(0);
            }
        }
    }
}

int16_t PathTileRegion::tileSlopeHeight(const TilePoint& pos, int16_t height, PathTileInfo*& info,
                                        uint8_t& layer) const {
    const int16_t tu = int16_t(pos.u >> 4), tv = int16_t(pos.v >> 4);
    PathTileInfo* layers = const_cast<PathTileInfo*>(tileLayers(tu, tv));
    const TileCoords inside{int16_t(pos.u & 15), int16_t(pos.v & 15)};
    // `best` is the highest top among layers whose base lies below the walker's head; `low` is the
    // lowest top, a fallback for a walker beneath all the ground.
    int16_t best = -100, low = 0x7FFF;
    int bestLayer = -1, lowLayer = -1;
    for (int k = 0; k < maxPlatforms; k++) {
        const TileInfo* ti = layers[k].surfaceTile;
        if (!ti)
            continue;
        GroundSpan span;
        if (!groundSpan(*ti, pointTerrain(ti, pos), layers[k].surfaceHeight, inside, span))
            continue;
        const int16_t top = int16_t(span.top), bottom = int16_t(span.base);
        // With pos.z 0 and height 40, flat layers at 0, 32 and 80 give 32, since 80 is not below
        // 40. On equal tops the higher layer wins.
        if (bottom < pos.z + height && top >= best) {
            best = top;
            bestLayer = k;
        } else if (bestLayer < 0 && top <= low) {
            low = top;
            lowLayer = k;
        }
    }
    const int found = bestLayer >= 0 ? bestLayer : lowLayer;
    if (found < 0) {
        // Height 0 and layer 0 are valid answers too, so callers must test `info` to know that
        // nothing was found.
        info = nullptr;
        layer = 0;
        return 0;
    }
    info = &layers[found];
    layer = uint8_t(found);
    return bestLayer >= 0 ? best : low;
}

int32_t pathTileTerrain(const PathTileInfo* layers, uint16_t mask, int16_t bottom, int16_t top) {
    int32_t result = 0;
    for (int k = 0; k < maxPlatforms; k++) {
        const TileInfo* ti = layers[k].surfaceTile;
        if (!ti)
            continue;
        const int16_t h = layers[k].surfaceHeight;
        int32_t a = terrainKindBit(ti->terrainA), b = terrainKindBit(ti->terrainB);
        // Solid terrain reaches up from the surface and sunken terrain down from it; other kinds
        // are as thin as the surface.
        const int32_t layerTop = (a | b) & terrainSolid ? h + ti->terrainHeight : h;
        const int32_t layerBase = (a | b) & terrainSunken ? h - ti->terrainHeight : h;
        // A layer whose top just equals `bottom` still counts, which keeps the floor underfoot in
        // the result.
        if (layerBase >= top || layerTop < bottom)
            continue;
        // A low block is a step up onto plain floor (kind 0).
        if (bottom + 16 >= layerTop) {
            if (a & terrainRaised)
                a = terrainOpen;
            if (b & terrainRaised)
                b = terrainOpen;
        }
        int32_t bits = 0;
        // Set bits of the tile's mask are quarters of terrain A, clear bits those of terrain B; a
        // footprint over both collects both kinds.
        if (mask & ti->terrainMask)
            bits |= a;
        if (mask & ~ti->terrainMask)
            bits |= b;
        // Measured from the surface, not the layer's top: with `bottom` at 0, a floor at 16 can be
        // stepped on and one at 17 is too high.
        if ((bits & terrainFloor) && bottom + 16 < h)
            bits |= terrainTooHigh;
        result |= bits;
    }
    return result;
}
