// Moving a stuck object onto free ground nearby: a random search that
// narrows on each place found, keeping to the same side of a roof and to
// ground (`hasGround`): the dark round a room and the ground past the map's
// edge block nothing, but nothing stands there, and no saved game may put an
// object past the edge. An actor set down on no ground (by an older saved
// game, or a script) is as stuck as one in a wall, so his next walk starts
// from ground.
#include <algorithm>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/motion.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "world/map/terrain.h"
#include "world/view/roofs.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

namespace {

int16_t randomOffset(int16_t radius) {
    return int16_t(qzv2::rand() % (2 * radius + 1) - radius);
}

}  // namespace

bool unstickObject(GameObject* obj) {
    VERIFY_TEXT(isObject(obj) || isActor(obj), "isObject( obj ) || isActor( obj )");
    const TilePoint at = obj->getLocation();
    // The blocking test checks first that the object lies in a world.
    const bool blocked = checkBlocked(obj, at) != blockageNone;
    const int16_t mapNum = obj->world()->mapNum;
    if (!blocked && (!isActor(obj) || hasGround(mapNum, at)))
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
