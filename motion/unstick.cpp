// Where things rest: only on ground (`hasGround`). The dark round a room
// and the ground past the map's edge block nothing, but nothing stands
// there, and no saved game may put an object past the edge. A thing set
// down on no ground (a throw's or a drop's end, a landing, a hit's push, a
// ladder's end, a teleport) goes to the nearest ground round the place
// where it fits; so does a thing found there (a damaged saved game, a
// script's move), an actor as stuck as one in a wall. A stuck object moves
// onto free ground nearby: a random search that narrows on each place
// found, keeping to the same side of a roof.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/motion.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "world/map/terrain.h"
#include "world/view/roofs.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

namespace {

// The tiles searched round a place of no ground, each way: the square of the
// site floods.
constexpr int16_t kGroundSearchTiles = 13;

int16_t randomOffset(int16_t radius) {
    return int16_t(qzv2::rand() % (2 * radius + 1) - radius);
}

}  // namespace

TilePoint groundedPlace(GameObject* obj, const Location& at) {
    VERIFY_TEXT(isWorld(at.context), "isWorld( loc.context )");
    const int16_t mapNum = static_cast<GameWorld*>(GameObject::objectAddress(at.context))->mapNum;
    if (hasGround(mapNum, at))
        return at;
    const int16_t height = obj->proto()->height;
    TilePoint best = at;
    int32_t nearest = INT32_MAX;
    const int16_t tu0 = int16_t(at.u >> kTileShift), tv0 = int16_t(at.v >> kTileShift);
    for (int16_t tu = int16_t(tu0 - kGroundSearchTiles); tu <= tu0 + kGroundSearchTiles; tu++)
        for (int16_t tv = int16_t(tv0 - kGroundSearchTiles); tv <= tv0 + kGroundSearchTiles; tv++) {
            TilePoint c{int16_t((tu << kTileShift) + 8), int16_t((tv << kTileShift) + 8), at.z};
            const int32_t d = distance2D(c, at);
            if (d >= nearest || !hasGround(mapNum, c))
                continue;
            // Ground a step above at most, a fall below at most, where the
            // thing fits: never a wall's top nor its middle.
            c.z = tileSlopeHeight(c, mapNum, height);
            if (c.z > at.z + 16 || c.z < at.z - 64 ||
                checkBlockedInMap(obj, mapNum, c) != blockageNone)
                continue;
            nearest = d;
            best = c;
        }
    return best;
}

bool unstickObject(GameObject* obj) {
    VERIFY_TEXT(isObject(obj) || isActor(obj), "isObject( obj ) || isActor( obj )");
    const TilePoint at = obj->getLocation();
    // The blocking test checks first that the object lies in a world.
    const bool blocked = checkBlocked(obj, at) != blockageNone;
    const int16_t mapNum = obj->world()->mapNum;
    if (isActor(obj) && !hasGround(mapNum, at)) {
        obj->moveWithinParent(groundedPlace(obj, Location{at, obj->IDParent()}));
        return true;
    }
    if (!blocked)
        return false;
    const bool roofed = locRoofID(mapNum, at) != 0;
    int16_t radius = 256;
    int16_t tries = 128;
    TilePoint best = at;
    while (--tries >= 0) {
        const TilePoint offset{randomOffset(radius), randomOffset(radius), randomOffset(radius)};
        const TilePoint candidate = at + offset;
        if (!hasGround(mapNum, candidate))
            continue;
        const int16_t ground = objTileSlopeHeight(candidate, obj);
        if (ground < candidate.z - 64 || ground > candidate.z + 16)
            continue;
        if ((locRoofID(mapNum, candidate) != 0) != roofed)
            continue;
        if (checkBlocked(obj, candidate) != blockageNone)
            continue;
        const int16_t d =
            int16_t(std::max({std::abs(offset.u), std::abs(offset.v), std::abs(ground - at.z)}));
        if (d - 1 < radius) {
            best = {candidate.u, candidate.v, ground};
            radius = int16_t(d - 1);
            tries = int16_t(2 * d + 6);
        }
    }
    if (radius < 128)
        obj->moveWithinParent(best);
    return true;
}

void unstickObject(GameObject* obj, TileSurface*) {
    unstickObject(obj);
}
