// Band tasks: the spot beside the leader chosen from the repulsors, the walk
// there and the attending of the leader, and the saved record.
#include "actors/tasks/bandtasks.h"

#include <cstdlib>

#include "actors/neighbours/motion.h"
#include "actors/tasks/attendtask.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/tasktypes.h"
#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "objects/store/references.h"
#include "world/map/terrain.h"
#include "world/map/tilegeometry.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "band"

namespace {

// The leader pushes with this strength; the spot keeps the repulsors
// nearest to the actor (`kMaxRepulsors`), the leader among them while it is
// near enough.
constexpr int16_t kLeaderStrength = 3;

struct Repulsor {
    TilePoint vector;
    int16_t strength;
};

// Distance in u and v plus the height difference, as the go-to's goal and
// the actor are weighed against the spot.
int32_t distanceWithHeight(const TilePoint& a, const TilePoint& b) {
    return distance2D(a - b) + std::abs(a.z - b.z);
}

}  // namespace

bool BandTask::fixup() {
    if (!HuntTask::fixup())
        return false;
    const Actor* leader = actor()->getLeader();
    return leader && leader->getFollowers() && claimSubTask(stack, attend, {attendTask});
}

void BandTask::describe(ChunkIO& io) {
    HuntTask::describe(io);
    attend = io.ref(FieldKind::TaskSlot, attend, NoTask);
    io.place(currentTarget, placeOwner());
    io.field(targetEvaluateCtr);
}

bool BandTask::operator==(const Task& other) const {
    return other.getType() == bandTask;
}

bool BandAndAvoidEnemiesTask::operator==(const Task& other) const {
    return other.getType() == bandAndAvoidEnemiesTask;
}

RepulsorIterator* BandTask::getRepulsorIterator() {
    return new BandMemberIterator(actor());
}

RepulsorIterator* BandAndAvoidEnemiesTask::getRepulsorIterator() {
    return new BandAndEnemiesIterator(actor());
}

void BandTask::evaluateTarget() {
    if (targetEvaluateCtr != 0) {
        targetEvaluateCtr--;
        return;
    }
    Actor* a = actor();
    const Actor* leader = a->getLeader();
    VERIFY_TEXT(leader && leader->getFollowers(),
                "a->leader != NULL && a->leader->followers != NULL");
    const TilePoint leaderLoc = leader->getLocation();
    RepulsorIterator* it = getRepulsorIterator();
    if (!it)
        return;

    Repulsor nearest[kMaxRepulsors];
    int16_t distances[kMaxRepulsors];
    TargetArray<Repulsor> list{kMaxRepulsors, 0, nearest, distances};
    const TilePoint toLeader = leaderLoc - a->getLocation();
    list.insert({toLeader, kLeaderStrength}, distance2D(toLeader));
    Repulsor r;
    for (bool more = it->first(r.vector, r.strength); more; more = it->next(r.vector, r.strength))
        list.insert(r, distance2D(r.vector));
    delete it;

    TilePoint vectors[kMaxRepulsors];
    int16_t strengths[kMaxRepulsors];
    for (int16_t i = 0; i < list.count; i++) {
        vectors[i] = nearest[i].vector;
        strengths[i] = nearest[i].strength;
    }
    const TilePoint push = computeRepulsionVector(vectors, strengths, list.count);
    currentTarget = {static_cast<int16_t>(leaderLoc.u + push.u),
                     static_cast<int16_t>(leaderLoc.v + push.v), leaderLoc.z};
    // Pushed past the edge of the map by a leader who stands near it, the
    // spot (and the walk there) is held on the map, where a saved game
    // keeps every place.
    currentTarget = heldOnMap(a, currentTarget);
    // Pushed through a doorway into the dark round a room, the spot lies on
    // no ground, where no walk leads; pushed into a doorway, it lies on its
    // transport spot, where he would stand in the way (hidden by the wall,
    // and picked for the door). He takes the ground he can reach nearest to
    // it that is neither, where nobody else stands.
    if (const GameWorld* world = a->world(); world && (!hasGround(world->mapNum, currentTarget) ||
                                                       inDoorway(world->mapNum, currentTarget))) {
        const TilePoint nearest = nearestPlaceInBand(a, currentTarget);
        if (!(nearest == NowherePoint))
            currentTarget = nearest;
    }
    targetEvaluateCtr = 1;
}

bool BandTask::inDoorway(int16_t mapNum, const TilePoint& at) {
    const ProtoObj* proto = actor()->proto();
    return meetsTransportSpot(mapNum, at, proto->radius, proto->height);
}

bool BandTask::targetHasChanged(GotoTask* g) {
    auto* gotoSpot = static_cast<GotoLocationTask*>(g);
    if (distanceWithHeight(currentTarget, gotoSpot->targetLoc) >
        distanceWithHeight(currentTarget, actor()->getLocation()) / 2)
        gotoSpot->targetLoc = currentTarget;
    return false;
}

GotoTask* BandTask::setupGoto() {
    return new GotoLocationTask(stack, currentTarget, getRunThreshold());
}

bool BandTask::atTarget() {
    // Left standing in a doorway, he makes way, however near his spot.
    Actor* a = actor();
    const TilePoint offset = a->getLocation() - currentTarget;
    if (distance2D(offset) <= kAtSpotRange && std::abs(offset.z) <= kAtSpotHeight &&
        !(a->world() && inDoorway(a->world()->mapNum, a->getLocation())))
        return true;
    dropSubTask(attend);
    return false;
}

void BandTask::atTargetAbort() {
    dropSubTask(attend);
}

TaskResult BandTask::atTargetUpdate() {
    if (attend == NoTask)
        attend = subTaskID(newAttendTask(stack, actor()->getLeader()));
    if (Task* t = subTaskOf(attend))
        t->update();
    return taskNotDone;
}

Task* newBandTask(TaskStack* stack) {
    return new BandTask(stack);
}

Task* newBandAndAvoidEnemiesTask(TaskStack* stack) {
    return new BandAndAvoidEnemiesTask(stack);
}
