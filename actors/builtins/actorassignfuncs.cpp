// The actor built-ins of scripts that give the receiving actor its
// assignment: each takes the old one away first, and answers 1 when the new
// one was made.
#include <algorithm>

#include "actors/assignments/assignment.h"
#include "actors/builtins/actorbuiltin.h"
#include "actors/tasks/target.h"
#include "core/errors/errors.h"
#include "core/time/calender.h"
#include "objects/store/references.h"
#include "script/builtinargs.h"
#include "world/map/tilegeometry.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// The receiving actor without an assignment; null when it is no actor.
Actor* unassignedActor() {
    Actor* a = builtinActor();
    // The old assignment goes before the new one is attempted, so a built-in that then fails
    // leaves the actor with none.
    if (a != nullptr && a->getAssignment() != nullptr)
        deleteAssignment(a);
    return a;
}

// Turns an hour of the day into a frame count; the product is cut to 16 bits.
uint16_t hourEnd(int16_t hour) {
    return static_cast<uint16_t>(hour * kFramesPerHour);
}

ObjectID targetActor(int16_t id) {
    VERIFY_TEXT(isActor(static_cast<ObjectID>(id)), "isActor( args[ 1 ] )");
    return static_cast<ObjectID>(id);
}

}  // namespace

int16_t scriptActorAssignTimed(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    // The fourth argument is optional; a script that passes fewer gets -1, and `args[3]` is not
    // read.
    const int16_t last = builtinArgCount() < 4 ? int16_t(-1) : args[3];
    return newPatrolRouteAssignment(a, hourEnd(args[0]), args[1], 0xFF, args[2], last);
}

int16_t scriptActorAssignTimedEx(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    // Same route assignment as `scriptActorAssignTimed`, but the byte fixed there at 0xFF comes
    // from the fifth argument, and the fourth must be given.
    return newPatrolRouteAssignment(a, hourEnd(args[0]), args[1], static_cast<uint8_t>(args[4]),
                                    args[2], args[3]);
}

int16_t scriptActorAssignLocationTarget(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    const LocationTarget target(heldOnMap(a, {args[1], args[2], args[3]}));
    // The end time is passed on as the script gave it, not multiplied from hours by `hourEnd` as
    // for routes and regions.
    return newStayNearLocationAssignment(a, static_cast<uint16_t>(args[0]), target, args[4]);
}

int16_t scriptActorAssignActorTarget(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    const SpecificActorTarget target(targetActor(args[1]));
    return newStayNearActorAssignment(a, static_cast<uint16_t>(args[0]), target, args[2],
                                      args[3] != 0);
}

int16_t scriptActorAssignActorTargetFlags(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    const SpecificActorTarget target(targetActor(args[1]));
    // Two switches share one argument: bit 0 gives the first and bit 1 the second, so 3 sets both
    // and 2 just the second.
    return newHuntToKillAssignment(a, static_cast<uint16_t>(args[0]), target, (args[2] & 1) != 0,
                                   (args[2] & 2) != 0);
}

int16_t scriptActorAssignRegion(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    // The script may name two opposite corners in either order. Corners (30, 5) and (10, 20)
    // become a minimum of (10, 5) and a maximum of (30, 20).
    TileRegion region{
        {std::min(args[1], args[3]), std::min(args[2], args[4]), 0},
        {std::max(args[1], args[3]), std::max(args[2], args[4]), 0},
    };
    // The region is fitted to the map first; if that fails no assignment is made and the answer is
    // 0.
    return holdRegionOnMap(a, region) && newTetheredWanderAssignment(a, hourEnd(args[0]), region);
}

int16_t scriptActorAssignObjectTarget(int16_t* args) {
    Actor* a = unassignedActor();
    if (a == nullptr)
        return 0;
    GameObject* obj = builtinObject(static_cast<ObjectID>(args[1]));
    // The argument is a span from now, not a time of day, so the sum is wrapped into one day. It
    // is taken in 32 bits so that it cannot overflow 16. The remainder of a negative sum is
    // negative in C++: 100 plus -300 leaves -200, which becomes 200 frames before the day's end.
    const int32_t end = (assignmentTimeOfDay() + int32_t{args[0]}) % kFramesPerDay;
    return newAttendAssignment(a, static_cast<uint16_t>(end < 0 ? end + kFramesPerDay : end), obj);
}

int16_t scriptActorRemoveAssignment(int16_t*) {
    // Called for its effect alone: fetching the actor this way deletes its assignment.
    unassignedActor();
    return 0;
}
