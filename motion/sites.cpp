// Two flood fills over the 26 by 26 tiles around a point, in the four
// straight directions, asking the map directly: a free, walkable place at a
// distance from a point, and whether one point can be walked to from
// another. Moving the party uses both.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "actors/neighbours/motion.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/paths/pathgrid.h"
#include "motion/sites.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "world/map/terrain.h"
#include "world/view/mapview.h"

namespace {

constexpr uint8_t kOccupied = 0x01, kVisited = 0x02;
constexpr int16_t kSiteBand = 68;

// The quarters tested for blocking terrain on a straight step, in the tile
// left and in the tile entered, by direction 1, 3, 5 and 7.
constexpr uint16_t kLeaveMask[4] = {0x6660, 0x0EE0, 0x0666, 0x0770};
constexpr uint16_t kEnterMask[4] = {0x0666, 0x0770, 0x6660, 0x0EE0};
// The quarters in the middle of a tile, which each of those for the tile
// entered holds.
constexpr uint16_t kMiddle = 0x0660;

PriorityQueue<128> floodQueue;

// The 26 by 26 grid of tile flags, tile (u, v) at byte 26 u + v.
struct FloodGrid {
    uint8_t cells[searchDiameter * searchDiameter] = {};
    uint8_t& at(int u, int v) { return cells[u * searchDiameter + v]; }
};

// A straight step from the cell whose centre is P in direction e: the height
// reached, or false when terrain, a climb or no ground (`hasGround`) bars it.
bool stepTest(int16_t mapNum, const TilePoint& p, uint8_t e, int16_t band, bool testLeave,
              int16_t& h) {
    const TilePoint tile = p >> 4;
    if (testLeave &&
        (tileTerrain(mapNum, tile, kLeaveMask[e >> 1], int16_t(p.z + 8), int16_t(p.z + band)) &
         terrainSolid))
        return false;
    h = tileSlopeHeight(p + tileDirTable[e], mapNum, band);
    TilePoint probe = p;
    for (int n = 0; n < 4; n++) {
        probe.u = int16_t(probe.u + quarterDirTable[e].u);
        probe.v = int16_t(probe.v + quarterDirTable[e].v);
        const int16_t z = tileSlopeHeight(probe, mapNum, band);
        if (z - probe.z > 16 || probe.z - z > 32 || !hasGround(mapNum, probe))
            return false;
        probe.z = z;
    }
    const TilePoint entered = tile + unitDirTable[e];
    return !(tileTerrain(mapNum, entered, kEnterMask[e >> 1], int16_t(h + 8), int16_t(h + band)) &
             terrainSolid);
}

// Marks the cells of the grid (its first tile at `origin`) where something
// other than `except` stands whose height overlaps a body standing at `z`.
void markOccupied(FloodGrid& grid, GameWorld* world, TileCoords origin, int16_t z,
                  const GameObject* except) {
    const TilePoint originPoint{int16_t(origin.u * 16), int16_t(origin.v * 16), 0};
    RectangularObjectIterator it(world, originPoint,
                                 {int16_t(originPoint.u + 416), int16_t(originPoint.v + 416), 0});
    GameObject* obj;
    for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj)) {
        const TilePoint at = obj->location;
        if (obj != except && at.z < z + 80 && at.z + obj->proto()->height > z + 8)
            grid.at((at.u >> 4) - origin.u, (at.v >> 4) - origin.v) |= kOccupied;
    }
}

bool inside(int u, int v) {
    return u >= 1 && u <= 24 && v >= 1 && v <= 24;
}

TilePoint cellCentre(TileCoords origin, int u, int v, int16_t z) {
    return {int16_t((origin.u + u) * 16 + 8), int16_t((origin.v + v) * 16 + 8), z};
}

}  // namespace

bool siteWouldBeSeen(const TilePoint& p) {
    Point16 screen;
    tileToScreenCoords(p, screen);
    return screen.x >= -kSeenSideMargin && screen.x <= mapViewRect.width + kSeenSideMargin &&
           screen.y >= -kSeenSideMargin && screen.y <= mapViewRect.height + kSeenFootMargin;
}

TilePoint selectNearbySite(ObjectID worldID, const TilePoint& centre, int16_t minDist,
                           int16_t maxDist, int16_t offScreen) {
    VERIFY_TEXT(isWorld(worldID), "isWorld( worldID )");
    GameWorld* world = static_cast<GameWorld*>(GameObject::objectAddress(worldID));
    const int16_t mapNum = world->mapNum;
    const int16_t halfRange = int16_t((maxDist - minDist) / 2);
    const TileCoords origin{int16_t((centre.u >> 4) - 13), int16_t((centre.v >> 4) - 13)};
    FloodGrid grid;

    markOccupied(grid, world, origin, centre.z, nullptr);
    floodQueue.clear();
    floodQueue.insert({centre.z, 13, 13, 0, 0, 1});
    int16_t best = -100;
    bool found = false;
    PathQueueItem result{}, item;
    while (floodQueue.remove(item)) {
        const int32_t dist = quickMagnitude32(item.u - 13, item.v - 13);
        const int32_t score = std::min(dist - minDist, maxDist - dist);
        if (score > best && !(grid.at(item.u, item.v) & kOccupied) &&
            !(offScreen && siteWouldBeSeen(cellCentre(origin, item.u, item.v, item.height)))) {
            result = item;
            found = true;
            best = int16_t(score);
            if (score >= halfRange)
                break;
        }
        if (dist >= maxDist)
            continue;
        const TilePoint p = cellCentre(origin, item.u, item.v, item.height);
        for (uint8_t e = 1; e < 8; e = uint8_t(e + 2)) {
            const int nu = item.u + unitDirTable[e].u, nv = item.v + unitDirTable[e].v;
            if (grid.at(nu, nv) & kVisited)
                continue;
            int16_t h;
            if (!stepTest(mapNum, p, e, kSiteBand, item.direction != 0, h))
                continue;
            grid.at(nu, nv) |= kVisited;
            if (inside(nu, nv))
                floodQueue.insert(
                    {h, uint8_t(nu), uint8_t(nv), 0, e, int16_t(item.cost + (qzv2::rand() & 3))});
        }
    }
    return found ? cellCentre(origin, result.u, result.v, result.height) : NowherePoint;
}

namespace {

// Where the flood of `checkPath` ended: whether a step reached the target's
// tile and at what height, and the cell reached nearest to the target.
struct FloodEnd {
    bool reached = false;
    int16_t height = 0;
    TilePoint nearest = NowherePoint;
};

// Floods from the tiles of ground round `from` (a walker of `height`)
// toward `target`, until a step enters its tile. The nearest cell is one the
// walk may end on: for a follower (given), none of a transport spot nor one
// where another stands.
FloodEnd floodToward(GameWorld* world, uint8_t height, const TilePoint& from,
                     const TilePoint& target, const GameObject* follower = nullptr) {
    const int16_t mapNum = world->mapNum;
    const TileCoords startTile{int16_t(from.u >> 4), int16_t(from.v >> 4)};
    const TileCoords targetTile{int16_t(target.u >> 4), int16_t(target.v >> 4)};
    const TileCoords origin{int16_t(startTile.u - 13), int16_t(startTile.v - 13)};
    FloodEnd end;
    int32_t nearest = INT32_MAX;
    FloodGrid grid;
    if (follower)
        markOccupied(grid, world, origin, from.z, follower);
    const auto reach = [&](int u, int v, int16_t h) {
        const TilePoint p = cellCentre(origin, u, v, h);
        if (follower && ((grid.at(u, v) & kOccupied) || meetsTransportSpot(mapNum, p, 1, height)))
            return;
        const int32_t d = distance2D(p, target);
        if (d < nearest) {
            nearest = d;
            end.nearest = p;
        }
    };
    floodQueue.clear();
    for (int tu = (from.u - 8) >> 4; tu < (from.u + 23) >> 4; tu++)
        for (int tv = (from.v - 8) >> 4; tv < (from.v + 23) >> 4; tv++) {
            const TilePoint c{int16_t(tu * 16 + 8), int16_t(tv * 16 + 8), from.z};
            const int16_t h = tileSlopeHeight(c, mapNum, height);
            const int u = tu - origin.u, v = tv - origin.v;
            if (std::abs(h - from.z) > 16 || !inside(u, v) || !hasGround(mapNum, c))
                continue;
            const int16_t cost = int16_t(distance2D(c, from) + std::abs(h - from.z) + 1);
            floodQueue.insert({h, uint8_t(u), uint8_t(v), 0, 0, cost});
            // A tile the walker's footprint reaches into with a wall or a
            // trunk in its middle is no place to stand; a step enters none.
            if (!(tileTerrain(mapNum, {int16_t(tu), int16_t(tv), 0}, kMiddle, int16_t(h + 8),
                              int16_t(h + height)) &
                  terrainSolid))
                reach(u, v, h);
        }
    PathQueueItem item;
    while (floodQueue.remove(item)) {
        const TilePoint p = cellCentre(origin, item.u, item.v, item.height);
        const int16_t dT = distance2D(p, target);
        for (uint8_t e = 1; e < 8; e = uint8_t(e + 2)) {
            const int nu = item.u + unitDirTable[e].u, nv = item.v + unitDirTable[e].v;
            if (grid.at(nu, nv) & kVisited)
                continue;
            const TilePoint ahead = p + tileDirTable[e];
            const int16_t d = int16_t(distance2D(ahead, target) - dT);
            int16_t h;
            if (!stepTest(mapNum, p, e, height, true, h))
                continue;
            grid.at(nu, nv) |= kVisited;
            reach(nu, nv, h);
            if (origin.u + nu == targetTile.u && origin.v + nv == targetTile.v) {
                end.reached = true;
                end.height = h;
                return end;
            }
            if (inside(nu, nv))
                floodQueue.insert(
                    {h, uint8_t(nu), uint8_t(nv), 0, e, int16_t(item.cost + (d + 16) / 4)});
        }
    }
    return end;
}

GameWorld* worldOf(ObjectID worldID) {
    return static_cast<GameWorld*>(GameObject::objectAddress(worldID));
}

}  // namespace

bool checkPath(ObjectID worldID, uint8_t height, const TilePoint& from, const TilePoint& to) {
    VERIFY_TEXT(isWorld(worldID), "isWorld( id )");
    GameWorld* world = worldOf(worldID);
    const int16_t mapNum = world->mapNum;
    TilePoint target{int16_t((to.u & ~15) + 8), int16_t((to.v & ~15) + 8), to.z};
    target.z = tileSlopeHeight(target, mapNum, height);
    const TileCoords startTile{int16_t(from.u >> 4), int16_t(from.v >> 4)};
    const TileCoords targetTile{int16_t(target.u >> 4), int16_t(target.v >> 4)};
    if (targetTile.u < startTile.u - 13 || targetTile.u >= startTile.u + 13 ||
        targetTile.v < startTile.v - 13 || targetTile.v >= startTile.v + 13)
        return false;
    const FloodEnd end = floodToward(world, height, from, target);
    return end.reached && std::abs(end.height - target.z) <= 16;
}

TilePoint nearestGroundReached(ObjectID worldID, uint8_t height, const TilePoint& from,
                               const TilePoint& to) {
    VERIFY_TEXT(isWorld(worldID), "isWorld( id )");
    return floodToward(worldOf(worldID), height, from, to).nearest;
}

TilePoint nearestPlaceInBand(Actor* follower, const TilePoint& to) {
    return floodToward(follower->world(), follower->proto()->height, follower->getLocation(), to,
                       follower)
        .nearest;
}
