// The global built-ins of places and regions of the worlds, events, faction
// tallies and missions.
#include <algorithm>
#include <vector>

#include "actors/neighbours/motion.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "objects/searches/iterators.h"
#include "objects/updates/sensors.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/missions.h"

#undef VERIFY_MODULE
// Turns the signed words of a script call into worlds, objects and missions, and hands them to the
// engine. World ids pass through worldArg, which checks them before their pointer is used. Work on
// a rectangle has two stages: objectsInRegion first collects ids, and only then does a caller
// count them or have moveRegion shift them. Most results are the returned word; a found location
// needs three, so it goes back through thread variables.
#define VERIFY_MODULE "vaskfunc"

namespace {

// The isWorld test must come first, since the static_cast to GameWorld checks nothing at run time.
// The caller supplies the text of that test, so that a failure names its own argument.
GameWorld* worldArg(int16_t id, const char* check) {
    VERIFY_TEXT(isWorld(static_cast<ObjectID>(id)), check);
    auto* world = static_cast<GameWorld*>(GameObject::objectAddress(static_cast<ObjectID>(id)));
    VERIFY_TEXT(world != nullptr, "worldPtr != NULL");
    return world;
}

// The ids of the objects of a world whose u and v lie in the rectangle of
// two corners, at any height.
std::vector<ObjectID> objectsInRegion(GameWorld* world, int16_t u1, int16_t v1, int16_t u2,
                                      int16_t v2) {
    // The corners may come in either order on each axis: (50, 10) and (20, 40) give the box from
    // (20, 10) to (50, 40).
    RectangularObjectIterator it(world, {std::min(u1, u2), std::min(v1, v2), -128},
                                 {std::max(u1, u2), std::max(v1, v2), 127});
    // The walk is finished before a caller moves anything, so moves cannot disturb the iterator.
    std::vector<ObjectID> ids;
    GameObject* obj = nullptr;
    for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj))
        ids.push_back(id);
    return ids;
}

// Shifts each object by the same step and keeps its height, so the group holds its layout: with du
// -30, an object at u 120 goes to 90.
void moveRegion(const std::vector<ObjectID>& ids, ObjectID toWorld, int16_t du, int16_t dv) {
    for (ObjectID id : ids) {
        GameObject* obj = GameObject::objectAddress(id);
        const TilePoint p = obj->location;
        obj->move({{static_cast<int16_t>(p.u + du), static_cast<int16_t>(p.v + dv), p.z}, toWorld});
    }
}

GameObject* eventObject(int16_t id) {
    return GameObject::objectAddress(static_cast<ObjectID>(id));
}

}  // namespace

// The direct object is required, while the indirect one may be Nothing and is then sent as a null
// pointer. Both ids are checked before their addresses are looked up.
int16_t scriptBroadcastEvent(int16_t* args) {
    const auto direct = static_cast<ObjectID>(args[1]);
    const auto indirect = static_cast<ObjectID>(args[2]);
    VERIFY_TEXT(isObject(direct) || isActor(direct),
                "isObject( args[ 1 ] ) || isActor( args[ 1 ] )");
    VERIFY_TEXT(indirect == Nothing || isObject(indirect) || isActor(indirect),
                "args[ 2 ] == Nothing || isObject( args[ 2 ] ) || isActor( args[ 2 ] )");
    broadcastEventToSensors(
        {args[0], eventObject(args[1]), indirect != Nothing ? eventObject(args[2]) : nullptr});
    return 0;
}

int16_t scriptFindLocationNear(int16_t* args) {
    const GameWorld* world = worldArg(args[3], "isWorld( args[ 3 ] )");
    const TilePoint site =
        selectNearbySite(world->thisID(), {args[0], args[1], args[2]}, args[4], args[5], args[6]);
    // On failure thread variables 11 to 13 keep their old values, so a script should read them
    // only after an answer of 1.
    if (site == NowherePoint)
        return 0;
    currentThread->threadVars[11] = site.u;
    currentThread->threadVars[12] = site.v;
    currentThread->threadVars[13] = site.z;
    return 1;
}

// Answers -1, not 0, when no mission could be made.
int16_t scriptNewMission(int16_t* args) {
    const ActiveMission* mission =
        ActiveMission::newMission(static_cast<ObjectID>(args[0]), static_cast<uint16_t>(args[1]));
    return mission != nullptr ? mission->id : int16_t(-1);
}

int16_t scriptFindMission(int16_t* args) {
    return findMission(static_cast<ObjectID>(args[0]));
}

// Each object of the rectangle counts once, however often the list names it.
int16_t scriptSearchWorld(int16_t* args) {
    const int count = builtinArgCount();
    VERIFY_TEXT(count > 0, "isWorld( args[ 0 ] )");
    GameWorld* world = worldArg(args[0], "isWorld( args[ 0 ] )");
    int16_t corner[4] = {};
    // Arguments 1 to 4 are the corners, and those left out stay 0: a count of 3 copies two words.
    std::copy_n(args + 1, std::clamp(count - 1, 0, 4), corner);
    int16_t found = 0;
    for (ObjectID id : objectsInRegion(world, corner[0], corner[1], corner[2], corner[3])) {
        // The list of wanted ids starts at argument 5. With fewer arguments the min makes the
        // range empty, so nothing matches.
        if (std::find(args + std::min(count, 5), args + count, static_cast<int16_t>(id)) !=
            args + count)
            ++found;
    }
    return found;
}

int16_t scriptSwapRegions(int16_t* args) {
    GameWorld* worldA = worldArg(args[0], "isWorld( worldID1 )");
    GameWorld* worldB = worldArg(args[3], "isWorld( worldID2 )");
    const auto width = static_cast<int16_t>(std::abs(args[6]));
    const auto depth = static_cast<int16_t>(std::abs(args[7]));
    // Both lists are taken before either group moves. Otherwise, objects just brought from the
    // first region would be found in the second and sent back.
    const std::vector<ObjectID> a =
        objectsInRegion(worldA, args[1], args[2], static_cast<int16_t>(args[1] + width),
                        static_cast<int16_t>(args[2] + depth));
    const std::vector<ObjectID> b =
        objectsInRegion(worldB, args[4], args[5], static_cast<int16_t>(args[4] + width),
                        static_cast<int16_t>(args[5] + depth));
    // The shift is the difference of the two corners: from (10, 20) to (110, 60) it is +100 and
    // +40, and the other group gets -100 and -40.
    moveRegion(a, worldB->thisID(), static_cast<int16_t>(args[4] - args[1]),
               static_cast<int16_t>(args[5] - args[2]));
    moveRegion(b, worldA->thisID(), static_cast<int16_t>(args[1] - args[4]),
               static_cast<int16_t>(args[2] - args[5]));
    return 0;
}

int16_t scriptGetFactionTally(int16_t* args) {
    return getFactionTally(args[0], static_cast<int8_t>(args[1]));
}

// Answers the tally as read back after the addition, not the amount added.
int16_t scriptAddFactionTally(int16_t* args) {
    addFactionTally(args[0], static_cast<int8_t>(args[1]), args[2]);
    return getFactionTally(args[0], static_cast<int8_t>(args[1]));
}

int16_t scriptSetPlayerLocation(int16_t* args) {
    const GameWorld* world = worldArg(args[0], "isWorld( args[ 0 ] )");
    transportCenterBand({{args[1], args[2], args[3]}, world->thisID()});
    return 0;
}
