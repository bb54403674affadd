/*
 * Runs a path search to its end within one call and reports its last waypoint and whether that
 * lies on the target's tile. The second form first clears the walker's brothers away, then hands
 * over to the first, so both judge the result alike.
 */
#include "tests/support/motion/lone_walker.h"

#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "objects/neighbours/world.h"
#include "tests/support/demo/demo_ids.h"
#include "tests/support/motion/motions.h"
#include "world/map/tile.h"
#include "world/map/tilegeometry.h"

LoneWalk searchFrom(GameObject* walker, const TilePoint& target, int16_t budget) {
    MotionTask* walk = startPathWalk(walker, target);
    requestPath(walk, budget);
    runPathFinder();
    LoneWalk out;
    // Read before the task is removed; a count of 0, or the -1 it starts with, means no waypoint.
    out.best = walk->pathCount > 0 ? walk->pathList[walk->pathCount - 1] : walker->getLocation();
    out.reaches = pathComplete(*walk) && sameTile(out.best, target);
    walk->remove();
    return out;
}

LoneWalk loneWalk(GameObject* walker, const TilePoint& target, int16_t budget) {
    const int16_t tiles = int16_t(mapList[walker->world()->mapNum].mapSize * platformWidth);
    // Half the map is tiles * 8, as a tile is 16 wide: with 64 tiles, a walker at u = 328 is below
    // 512 and gets 62 * 16 = 992, one at 600 gets 24.
    const TilePoint at = walker->getLocation();
    // The corner of the map farthest from him, out of the search's square.
    const TilePoint corner{int16_t(at.u < tiles * 8 ? (tiles - 2) * 16 : 24),
                           int16_t(at.v < tiles * 8 ? (tiles - 2) * 16 : 24), 0};
    for (ObjectID id : {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic}) {
        GameObject* brother = GameObject::objectAddress(id);
        if (brother != walker && brother->IDParent() == walker->IDParent())
            brother->move({corner, walker->IDParent()});
    }
    return searchFrom(walker, target, budget);
}
