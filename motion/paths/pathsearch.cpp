// The path search: a best-first search over the 26 by 26 tiles around the
// walker on every layer the ground has. A step goes one tile in one of eight
// directions and is swept a quarter tile at a time with the walker's
// footprint against the terrain and the other objects. Costs add the terrain
// crossed, height changes, ramps, turns and the goal's term.
#include <algorithm>
#include <new>
#include <optional>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/memory/rmem.h"
#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "motion/paths/pathsearch.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "objects/store/references.h"
#include "world/map/terrain.h"

PathSearch pathSearch;

namespace {

PathTileInfo* tileArray = nullptr;
PathMaskCache* maskCache = nullptr;
PathArray* cellArray = nullptr;

// The region (grid origin less two tiles, 30 tiles a side) and the walker.
alignas(PathTileRegion) unsigned char regionStore[sizeof(PathTileRegion)];
PathTileRegion* region = nullptr;
PathMask* walkerMask = nullptr;
int16_t searchMap, walkerRadius, walkerHeight, fetchRadius;

// The blocking objects, as boxes in units from the grid origin, listed under
// every grid tile they cover.
constexpr int kMaxBoxes = 128, kMaxLinks = 256;
struct ObjectLink {
    ObjectLink* next;
    TileRegion* box;
};
TileRegion objectBoxes[kMaxBoxes];
// The box is one who makes way for the walker (`makesWayFor`): a follower
// of his, or a brother idle outside the band in the centre brother's way.
bool boxMakesWay[kMaxBoxes];
ObjectLink objectLinks[kMaxLinks];
ObjectLink* tileObjects[searchDiameter][searchDiameter];

constexpr int16_t turnTable[15] = {4, 10, 12, 16, 12, 10, 4, 0, 4, 10, 12, 16, 12, 10, 4};

// What a step through one who makes way for the walker costs over its own:
// a way round him of a few tiles is cheaper.
constexpr int16_t kThroughFollowerCost = 16;

bool blocksPaths(GameObject* obj, GameObject* walker) {
    if (obj == walker || (obj->objectFlags & isInvisible) || (obj->proto()->flags & protoNoDisplay))
        return false;
    if (Actor* a = asActor(obj))
        return !(a->effStats.vitality <= 0 || a->hasEffect(effectInvisible));
    return true;
}

void collectObjects(GameObject* walker) {
    std::fill(&tileObjects[0][0], &tileObjects[0][0] + searchDiameter * searchDiameter, nullptr);
    if (!currentWorld)
        return;
    const TilePoint o = pathSearch.originPoint;
    const TilePoint far{int16_t(o.u + 416), int16_t(o.v + 416), 0};
    RectangularObjectIterator it(currentWorld, o, far);
    int boxes = 0, links = 0;
    GameObject* obj;
    for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj)) {
        if (!blocksPaths(obj, walker))
            continue;
        const TilePoint rel{int16_t(obj->location.u - o.u), int16_t(obj->location.v - o.v),
                            obj->location.z};
        const int16_t rho = obj->proto()->radius, eta = obj->proto()->height;
        boxMakesWay[boxes] = makesWayFor(obj, walker);
        TileRegion& box = objectBoxes[boxes++];
        box.min = {int16_t(rel.u - rho), int16_t(rel.v - rho), rel.z};
        box.max = {int16_t(rel.u + rho), int16_t(rel.v + rho), int16_t(rel.z + eta)};
        const int u0 = std::max(0, box.min.u >> 4), u1 = std::min(26, (box.max.u + 15) >> 4);
        const int v0 = std::max(0, box.min.v >> 4), v1 = std::min(26, (box.max.v + 15) >> 4);
        for (int u = u0; u < u1 && links < kMaxLinks; u++)
            for (int v = v0; v < v1 && links < kMaxLinks; v++) {
                VERIFY_TEXT(u >= 0 && u < searchDiameter,
                            "curTileRegU >= 0 && curTileRegU < searchDiameter");
                VERIFY_TEXT(v >= 0 && v < searchDiameter,
                            "curTileRegV >= 0 && curTileRegV < searchDiameter");
                objectLinks[links] = {tileObjects[u][v], &box};
                tileObjects[u][v] = &objectLinks[links++];
            }
        if (links >= kMaxLinks || boxes >= kMaxBoxes)
            break;
    }
}

// Offers a cell to the open list.
void pushPathCell(const TilePoint& cell, uint8_t layer, int16_t cost, int16_t surcharge,
                  uint8_t direction, int8_t platformDelta) {
    VERIFY_TEXT(cellArray != nullptr, "cellArray != NULL");
    if (cell.u < 1 || cell.u >= searchDiameter - 1 || cell.v < 1 || cell.v >= searchDiameter - 1)
        return;
    bool isNew = false;
    PathCell* cellPtr = cellArray->makeCell(layer, cell.u, cell.v, isNew);
    if (!cellPtr)
        return;
    if (!isNew && cellPtr->cost <= cost)
        return;
    const PathQueueItem item{cell.z, uint8_t(cell.u), uint8_t(cell.v), layer, direction,
                             cost,   surcharge};
    if (pathSearch.queue.insert(item)) {
        *cellPtr = {direction, platformDelta, cell.z, cost};
    } else if (isNew) {
        // A later, cheaper offer may make it again.
        cellArray->deleteCell(layer, cell.u, cell.v);
    }
}

// The tile rectangles the sweep of a cell arriving in direction d reads
// first: the leading edge of the square of `fetchRadius` around it.
void fetchAhead(TileCoords c, uint8_t d) {
    const int16_t r = fetchRadius, w = int16_t(2 * r + 1);
    auto fetch = [](int su, int sv, int nu, int nv) {
        region->fetchSubMetas({int16_t(su), int16_t(sv)}, {int16_t(nu), int16_t(nv)});
    };
    switch (d) {
        case 0:
            fetch(c.u + r, c.v - r, 1, 2 * r), fetch(c.u - r, c.v + r, w, 1);
            break;
        case 1:
            fetch(c.u - r, c.v + r, w, 1);
            break;
        case 2:
            fetch(c.u - r + 1, c.v + r, 2 * r, 1), fetch(c.u - r, c.v - r, 1, w);
            break;
        case 3:
            fetch(c.u - r, c.v - r, 1, w);
            break;
        case 4:
            fetch(c.u - r, c.v - r + 1, 1, 2 * r), fetch(c.u - r, c.v - r, w, 1);
            break;
        case 5:
            fetch(c.u - r, c.v - r, w, 1);
            break;
        case 6:
            fetch(c.u - r, c.v - r, 2 * r, 1), fetch(c.u + r, c.v - r, 1, w);
            break;
        case 7:
            fetch(c.u + r, c.v - r, 1, w);
            break;
        default:
            fetch(c.u - r, c.v - r, w, w);
            break;
    }
}

// The cost of one step from the centre in direction e, none when the step is
// refused; the probe ends at the step's end and `layer` on its ground's layer.
// The cost may be below 0: the goal term pays for a step toward the goal.
std::optional<int16_t> stepCost(PathRequest& request, const PathQueueItem& item, uint8_t e,
                                TilePoint& probe, uint8_t& layer, bool& throughFollower) {
    const TilePoint centre = pathSearch.centerPt;
    const TilePoint next = centre + tileDirTable[e];
    // No step leads off the map (a saved game may hold no waypoint there),
    // where the copy of the ground holds metatile 1's; on the map, the probes
    // below refuse a step onto no ground.
    if (!request.validMove(next) || !isOnMap(request.actor, next))
        return std::nullopt;
    const TileCoords c{int16_t(pathSearch.originTile.u + item.u),
                       int16_t(pathSearch.originTile.v + item.v)};
    const TilePoint o = pathSearch.originPoint;
    probe = centre;
    int16_t prevZ = centre.z;
    int32_t terrain = 0;
    PathTileInfo* surface = nullptr;
    throughFollower = false;
    for (int n = 1; n <= 4; n++) {
        probe.u = int16_t(probe.u + quarterDirTable[e].u);
        probe.v = int16_t(probe.v + quarterDirTable[e].v);
        // Where the copy's ground height finds no surface there is no ground
        // (`hasGround`): the dark round a room.
        const int16_t h = region->tileSlopeHeight(probe, walkerHeight, surface, layer);
        if (!surface || std::abs(h - prevZ) > 16)
            return std::nullopt;
        probe.z = prevZ = h;
        const int16_t minU = int16_t(probe.u - o.u - walkerRadius);
        const int16_t minV = int16_t(probe.v - o.v - walkerRadius);
        const int16_t maxU = int16_t(minU + 2 * walkerRadius),
                      maxV = int16_t(minV + 2 * walkerRadius);
        const int16_t top = int16_t(h + walkerHeight);
        const PathStepMask& m = walkerMask->stepMasks[e][n - 1];
        for (int j = 0; j < m.size.u; j++)
            for (int t = 0; t < m.size.v; t++) {
                const int16_t tu = int16_t(c.u + m.offset.u + j),
                              tv = int16_t(c.v + m.offset.v + t);
                const int gu = tu - pathSearch.originTile.u, gv = tv - pathSearch.originTile.v;
                if (gu >= 0 && gu < searchDiameter && gv >= 0 && gv < searchDiameter)
                    for (ObjectLink* l = tileObjects[gu][gv]; l; l = l->next) {
                        const TileRegion& b = *l->box;
                        // A box no more than 16 above the feet is stepped over.
                        if (maxU > b.min.u && minU < b.max.u && maxV > b.min.v && minV < b.max.v &&
                            top > b.min.z && h + 16 < b.max.z) {
                            if (!boxMakesWay[&b - objectBoxes])
                                return std::nullopt;
                            throughFollower = true;
                        }
                    }
                terrain |= pathTileTerrain(region->tileLayers(tu, tv), m.bits[j][t], h, top);
            }
    }
    if (terrain & terrainSolid)
        return std::nullopt;
    const bool straight = e & 1;
    int32_t cost = (terrain & 0x884)   ? (straight ? 12 : 18)
                   : (terrain & 0x601) ? (straight ? 8 : 12)
                                       : (straight ? 6 : 9);
    const TileInfo* ti = surface ? surface->surfaceTile : nullptr;
    if (ti && (ti->combinedTerrain() & 0x400)) {
        const uint8_t* k = ti->cornerHeight;
        const int16_t hb = surface->surfaceHeight;
        uint8_t s;
        int16_t rampTop;
        if (k[0] == 0 && k[1] == 0)
            s = 1, rampTop = int16_t(hb + k[2]);
        else if (k[1] == 0 && k[2] == 0)
            s = 3, rampTop = int16_t(hb + k[3]);
        else if (k[2] == 0 && k[3] == 0)
            s = 5, rampTop = int16_t(hb + k[0]);
        else if (k[0] == 0 && k[3] == 0)
            s = 7, rampTop = int16_t(hb + k[1]);
        else
            return std::nullopt;
        // No straight step across a ramp.
        if (straight && ((s ^ e) & 2))
            return std::nullopt;
        cost += request.slopeCost(probe, e, s, hb, rampTop);
    } else {
        const int32_t dz = probe.z - centre.z;
        if (dz > 0 || dz < -12)
            cost += (dz * dz) >> 5;
    }
    // A start cell turns from the walker's facing.
    int previous = item.direction;
    if (previous == kStartDirection) {
        const Actor* a = asActor(request.actor);
        previous = a ? a->currentFacing & 7 : e;
    }
    cost += turnTable[e - previous + 7];
    cost += request.evaluateCell(probe, layer);
    if (throughFollower)
        cost += kThroughFollowerCost;
    return int16_t(std::clamp<int32_t>(cost, -32768, 32767));
}

// A tile a brother's footprint overlaps besides his own is a start only
// when its edge nearest him is no wall or trunk: from one he straddles
// behind such a thing the search would lead a way his walk cannot follow,
// and a click there would leave him standing.
bool canStepInto(GameObject* walker, int tu, int tv, int16_t height) {
    const TilePoint at = walker->location;
    if ((tu == at.u >> 4 && tv == at.v >> 4) || !isActor(walker) || !actsForPlayer(walker))
        return true;
    const TilePoint edge{int16_t(std::clamp<int>(at.u, 16 * tu, 16 * tu + 15)),
                         int16_t(std::clamp<int>(at.v, 16 * tv, 16 * tv + 15)), height};
    return checkBlocked(walker, edge) != blockageTerrain;
}

// Whether a walk straight from where the walker stands to `to` meets a wall
// or a trunk, when its path leads from the start tile whose centre is
// `start`, one his footprint reaches into but not his own.
bool cutsACorner(GameObject* walker, const TilePoint& start, const TilePoint& to) {
    const TilePoint at = walker->getLocation();
    if (sameTile(start, at))
        return false;
    const TilePoint d = to - at;
    const int steps = std::max(1, distance2D(d) / 4);
    for (int n = 1; n <= steps; n++) {
        TilePoint p{int16_t(at.u + d.u * n / steps), int16_t(at.v + d.v * n / steps), at.z};
        p.z = objTileSlopeHeight(p, walker);
        if (checkBlocked(walker, p) == blockageTerrain)
            return true;
    }
    return false;
}

}  // namespace

// Searched as a wall, such a follower would close the one way out from
// where the band stood round its leader, and his leader, never coming near,
// would never move him; an idle brother, who has no place to move on to,
// never moves at all. A brother who fights or flees stays where his fight
// puts him.
bool makesWayFor(const GameObject* obj, const GameObject* walker) {
    if (!obj || !isActor(obj))
        return false;
    const Actor* a = static_cast<const Actor*>(obj);
    if (a->mode == modeNormal)
        return !a->getLeader() && actsForPlayer(a) && walker == getCenterActor();
    return (a->mode == modeFollowLeader || a->mode == modeFollowLeaderAvoidEnemies) &&
           a->getLeader() == walker;
}

void initPathFinder() {
    tileArray = static_cast<PathTileInfo*>(RMemAllocPtr(
        sizeof(PathTileInfo) * maxPlatforms * PathTileRegion::kArea * PathTileRegion::kArea,
        nullptr, "path tile array"));
    if (void* p = RMemAllocPtr(sizeof(PathMaskCache), nullptr, "path mask comp"))
        maskCache = new (p) PathMaskCache;
    if (void* p = RMemAllocPtr(sizeof(PathArray), nullptr, "path cell array"))
        cellArray = new (p) PathArray;
}

void cleanupPathFinder() {
    dropPathRequests();
    if (cellArray) {
        cellArray->~PathArray();
        RMemFreePtr(cellArray);
    }
    RMemFreePtr(maskCache);
    RMemFreePtr(tileArray);
    tileArray = nullptr;
    maskCache = nullptr;
    cellArray = nullptr;
}

bool pathFinderReady() {
    return cellArray != nullptr;
}

void resetPathCells() {
    if (cellArray)
        cellArray->reset();
}

void PathRequest::initialize() {
    PathSearch& s = pathSearch;
    s.searchStartTime = gameTime;
    walkerRadius = actor->proto()->radius;
    walkerHeight = actor->proto()->height;
    walkerMask = maskCache->getMask(uint8_t(walkerRadius));
    fetchRadius = int16_t(((walkerRadius + 8) >> 4) + 1);
    s.bestLoc = NowherePoint;
    s.queue.clear();
    const TilePoint loc = actor->location;
    s.originTile = {int16_t((loc.u >> 4) - 13), int16_t((loc.v >> 4) - 13)};
    s.originPoint = {int16_t(s.originTile.u * 16), int16_t(s.originTile.v * 16), 0};
    GameWorld* world = actor->world();
    searchMap = world ? world->mapNum : int16_t(0);
    region = new (regionStore)
        PathTileRegion(searchMap, {int16_t(s.originTile.u - 2), int16_t(s.originTile.v - 2), 0},
                       {PathTileRegion::kArea, PathTileRegion::kArea, 0}, tileArray);
    collectObjects(actor);
    const int16_t r = walkerRadius;
    for (int tu = (loc.u - r) >> 4; tu < (loc.u + r + 15) >> 4; tu++)
        for (int tv = (loc.v - r) >> 4; tv < (loc.v + r + 15) >> 4; tv++) {
            const TilePoint p{int16_t(16 * tu + 8), int16_t(16 * tv + 8), loc.z};
            uint8_t layer = 0;
            const int16_t h = objTileSlopeHeight(p, actor, nullptr, &layer);
            if (!hasGround(searchMap, p) || std::abs(h - loc.z) > 16 ||
                !canStepInto(actor, tu, tv, h))
                continue;
            const int16_t cost =
                int16_t(quickDistance2D({int16_t(p.u - loc.u), int16_t(p.v - loc.v)}) +
                        std::abs(h - loc.z));
            pushPathCell({int16_t(tu - s.originTile.u), int16_t(tv - s.originTile.v), h}, layer,
                         cost, 0, kStartDirection, 0);
        }
}

void PathRequest::findPath() {
    PathSearch& s = pathSearch;
    PathQueueItem item;
    while (!(flags & aborted) && s.queue.remove(item)) {
        VERIFY_TEXT(cellArray->getCell(item.layer, item.u, item.v) != nullptr,
                    "cellArray->getCell( qi.platform, qi.u, qi.v ) != NULL");
        VERIFY_TEXT(item.u >= 1 && item.u < searchDiameter - 1,
                    "qi.u >= 1 && qi.u < searchDiameter - 1");
        VERIFY_TEXT(item.v >= 1 && item.v < searchDiameter - 1,
                    "qi.v >= 1 && qi.v < searchDiameter - 1");
        if (item.cost - item.surcharge > searchBudget)
            continue;
        if (setCenter(s.originTile, item))
            return;
        const TileCoords c{int16_t(s.originTile.u + item.u), int16_t(s.originTile.v + item.v)};
        fetchAhead(c, item.direction);
        const bool start = item.direction == kStartDirection;
        for (int i = 0; i < (start ? 8 : 5); i++) {
            const uint8_t e = uint8_t(start ? i : (item.direction + i - 2) & 7);
            TilePoint probe;
            uint8_t layer = 0;
            bool throughFollower = false;
            const std::optional<int16_t> step =
                stepCost(*this, item, e, probe, layer, throughFollower);
            if (!step)
                continue;
            int32_t total = std::clamp<int32_t>(item.cost + *step, 0, 32767);
            total = std::max<int32_t>(total, item.cost);
            const int32_t surcharge = std::min<int32_t>(
                item.surcharge + (throughFollower ? kThroughFollowerCost : 0), total);
            const TilePoint next{int16_t(item.u + unitDirTable[e].u),
                                 int16_t(item.v + unitDirTable[e].v), probe.z};
            pushPathCell(next, layer, int16_t(total), int16_t(surcharge), e,
                         int8_t(layer - s.centerPlatform));
            VERIFY_TEXT(cellArray->getCell(s.centerPlatform, item.u, item.v) != nullptr,
                        "cellArray->getCell( centerPlatform, qi.u, qi.v ) != NULL");
        }
        if (uint32_t(gameTime) - s.searchStartTime >= 4 && timeLimitExceeded())
            return;
    }
}

bool PathRequest::timeLimitExceeded() {
    const uint32_t limit = uint32_t(searchBudget / (pathSearch.queue.empty() ? 8 : 5));
    return uint32_t(gameTime) - pathSearch.searchStartTime >= limit;
}

void PathRequest::finish() {
    PathSearch& s = pathSearch;
    TilePoint buffer[32];
    int first = 32;
    if (!(s.bestLoc == NowherePoint)) {
        PathCell* cell = cellArray->getCell(s.bestPlatform, s.bestLoc.u, s.bestLoc.v);
        VERIFY_TEXT(cell != nullptr, "cell != NULL");
        if (cell->direction == kStartDirection)
            flags |= completed;
        uint8_t prevDir = 8;
        int16_t prevHeight = 0;
        while (cell->direction != kStartDirection) {
            if (cell->direction != prevDir || std::abs(cell->height - prevHeight) > 16) {
                if (first == 0)
                    break;
                buffer[--first] = {int16_t(16 * s.bestLoc.u + s.originPoint.u + 8),
                                   int16_t(16 * s.bestLoc.v + s.originPoint.v + 8), cell->height};
                prevDir = cell->direction;
                prevHeight = cell->height;
            }
            s.bestLoc = s.bestLoc + unitDirTable[(cell->direction + 4) & 7];
            VERIFY_TEXT(s.bestLoc.u >= 0 && s.bestLoc.u < searchDiameter,
                        "bestLoc.u >= 0 && bestLoc.u < searchDiameter");
            VERIFY_TEXT(s.bestLoc.v >= 0 && s.bestLoc.v < searchDiameter,
                        "bestLoc.v >= 0 && bestLoc.v < searchDiameter");
            const int platform = s.bestPlatform - cell->platformDelta;
            VERIFY_TEXT(platform >= 0 && platform < maxPlatforms,
                        "bestPlatform >= 0 && bestPlatform < maxPlatforms");
            s.bestPlatform = uint8_t(platform);
            cell = cellArray->getCell(s.bestPlatform, s.bestLoc.u, s.bestLoc.v);
            VERIFY_TEXT(cell != nullptr, "cell != NULL");
        }
        // A brother's path from a tile his footprint reaches into, not his
        // own, leads to its centre first where the first leg, straight on
        // from where he stands, would cut the corner of a trunk beside him.
        const TilePoint start{int16_t(16 * s.bestLoc.u + s.originPoint.u + 8),
                              int16_t(16 * s.bestLoc.v + s.originPoint.v + 8), cell->height};
        if (first < 32 && first > 0 && cell->direction == kStartDirection && actsForPlayer(actor) &&
            cutsACorner(actor, start, buffer[first]))
            buffer[--first] = start;
    }
    if (motionTaskPathRequest(mTask) == this) {
        if (motionTaskIsWalking(mTask))
            deliverPath(mTask, buffer + first, int16_t(std::min(32 - first, 16)),
                        (flags & completed) != 0);
        setMotionTaskPathRequest(mTask, nullptr);
    }
}

void PathRequest::abortRequest() {
    if (mTask && motionTaskPathRequest(mTask) == this)
        setMotionTaskPathRequest(mTask, nullptr);
}
