// The terrain queries: the kinds met in a tile, a box or along a line, and
// the ground height under a point.
#include "world/map/terrain.h"
#include "objects/neighbours/world.h"
#include "world/activeitems/activeitem.h"

#include <algorithm>

namespace {

// Where a tile lies in its map: its metatile, its cell in the metatile's
// platforms and the metatile's first tile.
struct TilePlace {
    MetaTile* metaTile;
    TileCoords cell;
    TileCoords origin;
};

// False outside the map's metatiles, and for a map that is not loaded: there
// the terrain is empty and the ground at 0.
bool findTile(int16_t mapNum, int32_t u, int32_t v, TilePlace& place) {
    if (!mapList || mapNum < 0 || mapNum >= worldCount)
        return false;
    MapInfo& map = mapList[mapNum];
    const int32_t metaU = u >> kPlatformShift, metaV = v >> kPlatformShift;
    if (metaU < 0 || metaV < 0 || metaU >= map.mapSize || metaV >= map.mapSize)
        return false;
    place.metaTile = map.lookupMeta({int16_t(metaU), int16_t(metaV)});
    place.cell = {int16_t(u & (platformWidth - 1)), int16_t(v & (platformWidth - 1))};
    place.origin = {int16_t(metaU * platformWidth), int16_t(metaV * platformWidth)};
    return place.metaTile != nullptr;
}

// Calls visit(layer, platform) for each layer of the metatile whose platform
// takes part in the terrain.
template <class Visit>
void forTerrainLayers(MetaTile* metaTile, int16_t mapNum, Visit visit) {
    for (int16_t layer = 0; layer < maxPlatforms; layer++) {
        Platform* platform = metaTile->fetchPlatform(mapNum, layer);
        if (platform && (platform->flags & Platform::kDrawable))
            visit(layer, *platform);
    }
}

// The sixteenths of a tile that a box edge leaves in, by the edge's
// sixteenth within the tile. High edges are exclusive.
constexpr uint16_t kLowUEdge[4] = {0xFFFF, 0xFFF0, 0xFF00, 0xF000};
constexpr uint16_t kHighUEdge[4] = {0x0000, 0x000F, 0x00FF, 0x0FFF};
constexpr uint16_t kLowVEdge[4] = {0xFFFF, 0xEEEE, 0xCCCC, 0x8888};
constexpr uint16_t kHighVEdge[4] = {0x0000, 0x1111, 0x3333, 0x7777};

// Below this a ground height is no ground at all.
constexpr int16_t kNoGround = -100;

}  // namespace

int32_t tileTerrain(int16_t mapNum, const TilePoint& tile, uint16_t subTileMask, int16_t minZ,
                    int16_t maxZ) {
    TilePlace place;
    if (!findTile(mapNum, tile.u, tile.v, place))
        return 0;
    int32_t result = 0;
    forTerrainLayers(place.metaTile, mapNum, [&](int16_t, Platform& platform) {
        int16_t height, flags;
        const TileInfo* info = platform.fetchTile(mapNum, place.cell, place.origin, height, flags);
        if (!info)
            return;
        int32_t kindA = terrainKindBit(info->terrainA), kindB = terrainKindBit(info->terrainB);
        const int32_t kinds = kindA | kindB;
        const int32_t top = height + ((kinds & terrainSolid) ? info->terrainHeight : 0);
        const int32_t bottom = height - ((kinds & terrainSunken) ? info->terrainHeight : 0);
        if (bottom >= maxZ || top < minZ)
            return;
        // Seen from on top, a raised block is open ground.
        if (top <= minZ) {
            if (kindA & terrainRaised)
                kindA = terrainOpen;
            if (kindB & terrainRaised)
                kindB = terrainOpen;
        }
        int32_t t = (flags & 0x08) ? terrainTrigger : 0;
        if (subTileMask & info->terrainMask)
            t |= kindA;
        if (subTileMask & ~info->terrainMask)
            t |= kindB;
        if ((t & terrainFloor) && height > minZ + 16)
            t |= terrainTooHigh;
        result |= t;
    });
    return result;
}

int32_t volumeTerrain(int16_t mapNum, const TileRegion& box) {
    // In sixteenths of a tile, the high ends exclusive.
    const int32_t su0 = box.min.u >> 2, sv0 = box.min.v >> 2;
    const int32_t su1 = (box.max.u + 3) >> 2, sv1 = (box.max.v + 3) >> 2;
    const int32_t firstU = su0 >> 2, firstV = sv0 >> 2, lastU = su1 >> 2, lastV = sv1 >> 2;
    int32_t result = 0;
    for (int32_t v = firstV; v <= lastV; v++) {
        for (int32_t u = firstU; u <= lastU; u++) {
            uint16_t mask = 0xFFFF;
            if (v == firstV)
                mask &= kLowVEdge[sv0 & 3];
            if (v == lastV)
                mask &= kHighVEdge[sv1 & 3];
            if (u == firstU)
                mask &= kLowUEdge[su0 & 3];
            if (u == lastU)
                mask &= kHighUEdge[su1 & 3];
            // A tile the box only touches at its high edge is not in it, not
            // even for its trigger bit.
            if (mask)
                result |=
                    tileTerrain(mapNum, {int16_t(u), int16_t(v), 0}, mask, box.min.z, box.max.z);
        }
    }
    return result;
}

int32_t rectTerrain(int16_t mapNum, const TilePoint& centre, int16_t halfU, int16_t halfV,
                    int16_t height) {
    return volumeTerrain(mapNum, {{int16_t(centre.u - halfU), int16_t(centre.v - halfV), centre.z},
                                  {int16_t(centre.u + halfU), int16_t(centre.v + halfV),
                                   int16_t(centre.z + height)}});
}

int32_t squareTerrain(int16_t mapNum, const TilePoint& centre, int16_t halfWidth, int16_t height) {
    return rectTerrain(mapNum, centre, halfWidth, halfWidth, height);
}

int32_t lineTerrain(int16_t mapNum, const TilePoint& from, const TilePoint& to, int32_t stopMask) {
    // The walk goes a sixteenth of a tile a step along the longer axis.
    int32_t su = from.u >> 2, sv = from.v >> 2;
    const int32_t du = (to.u >> 2) - su, dv = (to.v >> 2) - sv;
    if (du == 0 && dv == 0)
        return 0;
    const int32_t stepU = du < 0 ? -1 : 1, stepV = dv < 0 ? -1 : 1;
    const int32_t lengthU = du * stepU, lengthV = dv * stepV;
    const bool alongU = lengthU >= lengthV;
    const int32_t longer = alongU ? lengthU : lengthV, shorter = alongU ? lengthV : lengthU;
    // The height in 16.16 fixed point.
    int64_t z = int64_t(from.z) * 65536;
    const int64_t zStep = (int64_t(to.z) - from.z) * 65536 / longer;

    // The sixteenths visited in the current tile, and the line's height where
    // it entered the tile.
    TilePoint tile{int16_t(su >> 2), int16_t(sv >> 2), 0};
    uint16_t visited = subTileBit({int16_t(su << 2), int16_t(sv << 2), 0});
    int16_t enterZ = from.z;
    int32_t result = 0;
    int32_t error = 0;
    for (int32_t step = 0; step < longer; step++) {
        error += shorter;
        const bool minorStep = error >= longer;
        if (minorStep)
            error -= longer;
        if (alongU || minorStep)
            su += stepU;
        if (!alongU || minorStep)
            sv += stepV;
        z += zStep;
        const TilePoint here{int16_t(su >> 2), int16_t(sv >> 2), 0};
        if (here.u != tile.u || here.v != tile.v) {
            const int16_t leaveZ = int16_t(z >> 16);
            result |= tileTerrain(mapNum, tile, visited, std::min(enterZ, leaveZ),
                                  std::max(enterZ, leaveZ));
            if (result & stopMask)
                return result;
            tile = here;
            visited = 0;
            enterZ = leaveZ;
        }
        visited |= subTileBit({int16_t(su << 2), int16_t(sv << 2), 0});
    }
    const int16_t endZ = int16_t(z >> 16);
    return result |
           tileTerrain(mapNum, tile, visited, std::min(enterZ, endZ), std::max(enterZ, endZ));
}

bool groundSpan(const TileInfo& tile, int32_t kind, int32_t height, TileCoords inside,
                GroundSpan& span) {
    if (kind & terrainNotGround)
        return false;
    if (kind & terrainRaised)
        span = {height + tile.terrainHeight, height};
    else if (kind & terrainSunken)
        span.top = span.base = height - tile.terrainHeight;
    else
        span = {height + interpolatedTileHeight(inside, tile.cornerHeight), height};
    return true;
}

int16_t tileSlopeHeight(const TilePoint& pt, int16_t mapNum, int16_t objHeight,
                        TileSurface* surface, uint8_t* layer) {
    TilePlace place;
    struct Candidate {
        int32_t height;
        TileSurface surface{};
        int16_t layer = 0;
        bool found = false;
    } best{kNoGround}, lowest{0x7FFF};
    if (findTile(mapNum, pt.u >> kTileShift, pt.v >> kTileShift, place)) {
        const TileCoords inside{int16_t(pt.u & 15), int16_t(pt.v & 15)};
        forTerrainLayers(place.metaTile, mapNum, [&](int16_t l, Platform& platform) {
            TileSurface here{};
            const TileInfo* info = platform.fetchTileRecord(mapNum, place.cell, place.origin, here);
            if (!info)
                return;
            GroundSpan span;
            if (!groundSpan(*info, pointTerrain(info, pt), here.height, inside, span))
                return;
            if (span.base < pt.z + objHeight && span.top >= best.height)
                best = {span.top, here, l, true};
            else if (!best.found && span.top <= lowest.height)
                lowest = {span.top, here, l, true};
        });
    }
    const Candidate none{0};
    const Candidate& ground = best.found ? best : lowest.found ? lowest : none;
    if (surface)
        *surface = ground.surface;
    if (layer)
        *layer = static_cast<uint8_t>(ground.layer);
    return static_cast<int16_t>(ground.height);
}

bool hasGround(int16_t mapNum, const TilePoint& pt) {
    TileSurface surface{};
    tileSlopeHeight(pt, mapNum, 0, &surface);
    return surface.info != nullptr;
}

bool meetsTransportSpot(int16_t mapNum, const TilePoint& pt, int16_t radius, int16_t objHeight) {
    for (int32_t tu = (pt.u - radius) >> kTileShift; tu <= (pt.u + radius - 1) >> kTileShift; tu++)
        for (int32_t tv = (pt.v - radius) >> kTileShift; tv <= (pt.v + radius - 1) >> kTileShift;
             tv++) {
            const TilePoint middle{int16_t((tu << kTileShift) + 8), int16_t((tv << kTileShift) + 8),
                                   pt.z};
            TileSurface surface{};
            tileSlopeHeight(middle, mapNum, objHeight, &surface);
            if (surface.instance && (surface.ref.flags & TileRef::kTriggerCell) &&
                surface.instance->kind() == ActiveItem::kindTransport)
                return true;
        }
    return false;
}
