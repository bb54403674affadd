/*
 * Looks up the ground under each brother and gathers those without any into one line of text that
 * a test can show.
 */
#include "tests/walksweep/walkground.h"

#include <sstream>

#include "actors/record/actor.h"
#include "tests/support/demo/demo_ids.h"
#include "world/map/terrain.h"

std::string brothersOffTheGround() {
    std::ostringstream list;
    for (const ObjectID id : {DemoIds::kTamrel, DemoIds::kOsgarth, DemoIds::kFenwic}) {
        Actor* brother = actorAddress(id);
        const GameWorld* world = brother->world();
        const TilePoint at = brother->getLocation();
        // A brother without a world is passed over; testing that first keeps `world->mapNum` from
        // reading through null.
        if (!world || hasGround(world->mapNum, at))
            continue;
        if (list.tellp() > 0)
            list << "; ";
        list << brother->objName() << " at (" << at.u << ", " << at.v << ") of map "
             << world->mapNum;
    }
    return list.str();
}
