// Go-away tasks and the repulsion sum. The destination moves with the actor,
// so the walking sub-task practically never arrives.
#include "actors/tasks/goawaytasks.h"

#include <cstdlib>

#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "core/files/chunkio.h"
#include "objects/store/references.h"
#include "world/map/tilegeometry.h"

namespace {

constexpr int16_t kAwayDistance = 64;

// 64 units along each of the eight facings.
constexpr TilePoint kFacingOffsets[8] = {
    {64, 64, 0},   {0, 64, 0},  {-64, 64, 0}, {-64, 0, 0},
    {-64, -64, 0}, {0, -64, 0}, {64, -64, 0}, {64, 0, 0},
};

}  // namespace

// The push falls off steeply because the weight is an integer divided by the square of the
// distance. A repulsor of strength 1 at v = (10, 0, 0) with d = 10 gets f = 4096 / 100 = 40 and
// adds -10 * 40 / 16 = -25 to u. With d = 64, f is 1, so a component smaller than 16 already
// rounds to nothing.
TilePoint computeRepulsionVector(const TilePoint* repulsors, const int16_t* strengths,
                                 int16_t count) {
    TilePoint sum{0, 0, 0};
    for (int16_t i = 0; i < count; i++) {
        const TilePoint& v = repulsors[i];
        const int d = distance2D(v) + std::abs(v.z);
        // A repulsor on the actor's own spot has d = 0. The fixed value only avoids the division,
        // since a zero v adds nothing to the sum whatever its weight.
        const int f = d != 0 ? 4096 / (d * d) : 4096;
        const int weight = strengths[i] * f;
        sum.u = static_cast<int16_t>(sum.u + -v.u * weight / 16);
        sum.v = static_cast<int16_t>(sum.v + -v.v * weight / 16);
        sum.z = static_cast<int16_t>(sum.z + -v.z * weight / 16);
    }
    return sum;
}

// `update` casts the sub-task to GotoLocationTask without looking at its type, so no other type is
// accepted here.
bool GoAwayFromTask::fixup() {
    return Task::fixup() && claimSubTask(stack, goTask, {gotoLocationTask});
}

void GoAwayFromTask::describe(ChunkIO& io) {
    Task::describe(io);
    goTask = io.ref(FieldKind::TaskSlot, goTask, NoTask);
    io.field(flags);
}

void GoAwayFromTask::abortTask() {
    dropSubTask(goTask);
}

// Each call works out a fresh point from where the actor now stands and hands it to the same
// go-to, which retargets its walk instead of starting over. The go-to's result is ignored, because
// arriving does not end this task.
TaskResult GoAwayFromTask::update() {
    Actor* a = actor();
    const TilePoint v = getRepulsionVector();
    const int m = distance2D(v);
    const TilePoint loc = a->getLocation();
    // Pushed toward the map's edge, the actor goes to the edge: the place is
    // held on the map, where a saved game keeps every place.
    const TilePoint p = heldOnMap(
        a, m != 0 ? TilePoint{static_cast<int16_t>(loc.u + v.u * kAwayDistance / m),
                              static_cast<int16_t>(loc.v + v.v * kAwayDistance / m), loc.z}
                  : loc + kFacingOffsets[a->currentFacing & 7]);
    if (auto* g = static_cast<GotoLocationTask*>(subTaskOf(goTask))) {
        g->targetLoc = p;
        // Threshold 0 makes the go-to run at any distance, 255 makes it walk. If no task could be
        // made, goTask stays as it was and the next update tries again.
        g->update();
    } else if (auto* made = new GotoLocationTask(stack, p, (flags & runFlag) ? 0 : 255)) {
        goTask = getTaskID(made);
        made->update();
    }
    return taskNotDone;
}

GoAwayFromObjectTask::GoAwayFromObjectTask(TaskStack* s, GameObject* o, bool run)
    : GoAwayFromTask(s, run), obj(o->thisID()) {}

bool GoAwayFromObjectTask::fixup() {
    return GoAwayFromTask::fixup() && (obj == Nothing || thingAddress(obj));
}

void GoAwayFromObjectTask::describe(ChunkIO& io) {
    GoAwayFromTask::describe(io);
    obj = io.ref(FieldKind::Thing, obj, Nothing);
}

// Only the object counts: tasks that differ just in the run flag are equal.
bool GoAwayFromObjectTask::operator==(const Task& other) const {
    return other.getType() == goAwayFromObjectTask &&
           static_cast<const GoAwayFromObjectTask&>(other).obj == obj;
}

// The task outlives its object. The repulsion is then zero, and `update` sends the actor on along
// its facing.
void GoAwayFromObjectTask::forget(ObjectID gone) {
    if (obj == gone)
        obj = Nothing;
}

TilePoint GoAwayFromObjectTask::getRepulsionVector() {
    const GameObject* o = thingAddress(obj);
    return o ? actor()->getLocation() - o->getWorldCoords() : TilePoint{0, 0, 0};
}

GoAwayFromActorTask::GoAwayFromActorTask(TaskStack* s, const Target& at, bool run)
    : GoAwayFromTask(s, run), targetMem(at) {}

GoAwayFromActorTask::GoAwayFromActorTask(TaskStack* s, Actor* a, bool run)
    : GoAwayFromTask(s, run), targetMem(SpecificActorTarget(a->thisID())) {}

bool GoAwayFromActorTask::fixup() {
    return GoAwayFromTask::fixup() && targetMem.isActorTarget();
}

void GoAwayFromActorTask::describe(ChunkIO& io) {
    GoAwayFromTask::describe(io);
    ::describe(io, targetMem, placeOwner());
}

bool GoAwayFromActorTask::operator==(const Task& other) const {
    return other.getType() == goAwayFromActorTask &&
           static_cast<const GoAwayFromActorTask&>(other).targetMem == targetMem;
}

// Places are made relative to the actor before they are summed, as computeRepulsionVector expects.
// With nobody found the zero vector leaves the direction to the actor's facing.
TilePoint GoAwayFromActorTask::getRepulsionVector() {
    Actor* a = actor();
    const TilePoint loc = a->getLocation();
    TilePoint places[kMaxRepulsors];
    int16_t dists[kMaxRepulsors];
    TargetLocationArray tla{kMaxRepulsors, 0, places, dists};
    const int16_t count = targetMem.findNearest(a->world(), loc, tla);
    if (count <= 0)
        return {0, 0, 0};
    int16_t strengths[kMaxRepulsors];
    for (int16_t i = 0; i < tla.count; i++) {
        places[i] = places[i] - loc;
        strengths[i] = 1;
    }
    const TilePoint sum = computeRepulsionVector(places, strengths, tla.count);
    // The sum is zero when pushes cancel, as with actors at (10, 0) and (-10, 0), but also when
    // all are too far to weigh anything: at (100, 0), 4096 / 10000 is 0. The plain vector away
    // from the first place still gives a direction then.
    if (distance2D(sum) > 0)
        return sum;
    return TilePoint{0, 0, 0} - places[0];
}
