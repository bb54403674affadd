// Band tasks: the hunt cycle that takes a band member to its spot beside the
// leader, the spot's choice from the repulsors, and the saved record.
#include "actors/bandtasks.h"

#include <cstdlib>

#include "actors/subtasks.h"
#include "actors/target.h"
#include "actors/taskmotions.h"
#include "actors/taskrefs.h"
#include "actors/tasktypes.h"
#include "core/errors.h"
#include "world/tilegeometry.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "band"

namespace {

// The leader pushes with this strength; the spot keeps the six repulsors
// nearest to the actor, the leader among them while it is near enough.
constexpr int16_t kLeaderStrength = 3;
constexpr int16_t kMaxRepulsors = 6;

struct Repulsor {
    TilePoint vector;
    int16_t strength;
};

// Height is left out here; callers that need it compare z themselves.
int16_t distance2D(const TilePoint& v) {
    return quickDistance2D({v.u, v.v});
}

// Distance in u and v plus the height difference, as the go-to's goal and
// the actor are weighed against the spot.
int32_t distanceWithHeight(const TilePoint& a, const TilePoint& b) {
    return distance2D(a - b) + std::abs(a.z - b.z);
}

// Takes the pointer by reference so that the owner's field is null afterwards and a second drop
// does nothing. The task is aborted before it is deleted, so it can still end its own sub-tasks.
void dropTask(Task*& task) {
    if (!task)
        return;
    task->abortTask();
    delete task;
    task = nullptr;
}

}  // namespace

BandTask::BandTask(ByteReader& in) : Task(in) {
    // The flags come first because they decide whether a sub-task id follows. The reads must keep
    // the order of `writeArchive`. The ids stay plain numbers until `fixup` turns them into tasks.
    flags = in.u8();
    if (flags & (huntWander | huntGoto))
        subTaskID_ = in.s16();
    attendID_ = in.s16();
    currentTarget.u = in.s16();
    currentTarget.v = in.s16();
    currentTarget.z = in.s16();
    targetEvaluateCtr = in.u8();
}

// A sub-task must be a task of the kind its owner takes it for, so that the
// owner drives it as what it is; and the actor must follow a leader, whose
// band the task walks.
bool BandTask::fixup() {
    if (!Task::fixup())
        return false;
    const Actor* leader = actor()->getLeader();
    if (!leader || !leader->getFollowers())
        return false;
    if (flags & (huntWander | huntGoto)) {
        const int16_t kind = (flags & huntWander) ? wanderTask : gotoLocationTask;
        // The two flags share the one `subTask` pointer, so a record with both set is refused.
        if ((flags & huntWander) && (flags & huntGoto))
            return false;
        if (subTaskID_ == NoTask || !claimSubTask(subTaskID_, {kind}))
            return false;
        subTask = activeTask(subTaskID_);
    }
    if (!claimSubTask(attendID_, {attendTask}))
        return false;
    attend = activeTask(attendID_);
    return true;
}

int32_t BandTask::archiveSize() const {
    // The parts follow `writeArchive`: flags 1, sub-task id 2 if there is one, attend id 2, target
    // 6, counter 1. That adds 12 bytes to the base record with a sub-task and 10 without.
    return Task::archiveSize() + 1 + ((flags & (huntWander | huntGoto)) ? 2 : 0) + 2 + 6 + 1;
}

void BandTask::writeArchive(ByteWriter& out) const {
    Task::writeArchive(out);
    out.u8(flags);
    if (flags & (huntWander | huntGoto))
        out.u16(static_cast<uint16_t>(getTaskID(subTask)));
    // Unlike the sub-task id, this one is written even when there is no attend task, as `NoTask`,
    // since no flag tells the loader whether it is there.
    out.u16(static_cast<uint16_t>(attend ? getTaskID(attend) : NoTask));
    out.u16(static_cast<uint16_t>(currentTarget.u));
    out.u16(static_cast<uint16_t>(currentTarget.v));
    out.u16(static_cast<uint16_t>(currentTarget.z));
    out.u8(targetEvaluateCtr);
}

// Compares the kind alone: two band tasks are equal whatever their targets or sub-tasks.
bool BandTask::operator==(const Task& other) const {
    return other.getType() == bandTask;
}

bool BandAndAvoidEnemiesTask::operator==(const Task& other) const {
    return other.getType() == bandAndAvoidEnemiesTask;
}

void BandTask::dropSubTask() {
    // The flags say whether `subTask` is live, so they are cleared together with it; `update`
    // calls through the pointer on their word.
    if (flags & (huntWander | huntGoto)) {
        dropTask(subTask);
        flags &= static_cast<uint8_t>(~(huntWander | huntGoto));
    }
}

void BandTask::dropAttend() {
    dropTask(attend);
}

void BandTask::abortTask() {
    dropSubTask();
    // The attend task ends on both paths: `atTarget` drops it when the actor is away from the
    // spot, and `atTargetAbort` does so when it is there.
    if (atTarget())
        atTargetAbort();
}

TaskResult BandTask::evaluate() {
    if (!atTarget())
        return taskNotDone;
    dropSubTask();
    return atTargetEvaluate();
}

TaskResult BandTask::update() {
    // While this holds the whole task stands still: the target's counter does not run and no
    // sub-task is updated.
    if (actorMotionIsPlayers(actor()))
        return taskNotDone;
    // The target is settled before the test for being there, so that one update does not judge
    // arrival by an older spot than the one it walks to.
    evaluateTarget();
    if (atTarget()) {
        dropSubTask();
        return atTargetUpdate();
    }
    // The call is made for its effect on the go-to's goal. It has to come after `evaluateTarget`,
    // whose new spot it compares with that goal.
    if ((flags & huntGoto) && targetHasChanged(subTask))
        dropSubTask();
    if (!(flags & huntGoto)) {
        // The go-to is made before the wander is dropped, so an actor for which none could be made
        // goes on wandering, and the go-to is tried again on the next update.
        if (Task* g = setupGoto()) {
            dropSubTask();
            subTask = g;
            flags |= huntGoto;
        } else if (!(flags & huntWander)) {
            // The flag is set after the task is known to exist; without it the update below is
            // skipped.
            if ((subTask = newWanderTask(stack)) != nullptr)
                flags |= huntWander;
        }
    }
    if (flags & (huntWander | huntGoto))
        subTask->update();
    return taskNotDone;
}

RepulsorIterator* BandTask::getRepulsorIterator() {
    return new BandMemberIterator(actor());
}

RepulsorIterator* BandAndAvoidEnemiesTask::getRepulsorIterator() {
    return new BandAndEnemiesIterator(actor());
}

void BandTask::evaluateTarget() {
    // A decision sets the counter to 1, the next call just counts it down to 0, and the call after
    // that decides again.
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
    // Leaves the old target and a counter of 0, so the next call tries again.
    if (!it)
        return;

    Repulsor nearest[kMaxRepulsors];
    int16_t distances[kMaxRepulsors];
    TargetArray<Repulsor> list{kMaxRepulsors, 0, nearest, distances};
    // Points from the actor to the leader, the same sense in which the other repulsors are weighed
    // by distance from the actor.
    const TilePoint toLeader = leaderLoc - a->getLocation();
    list.insert({toLeader, kLeaderStrength}, distance2D(toLeader));
    Repulsor r;
    for (bool more = it->first(r.vector, r.strength); more; more = it->next(r.vector, r.strength))
        list.insert(r, distance2D(r.vector));
    // `getRepulsorIterator` hands over a new object, so it is deleted here once the walk through
    // it is done.
    delete it;

    // The list holds vector and strength together, while the repulsion sum takes them as two
    // parallel arrays.
    TilePoint vectors[kMaxRepulsors];
    int16_t strengths[kMaxRepulsors];
    for (int16_t i = 0; i < list.count; i++) {
        vectors[i] = nearest[i].vector;
        strengths[i] = nearest[i].strength;
    }
    const TilePoint push = computeRepulsionVector(vectors, strengths, list.count);
    // The push is added to the leader's place, not the actor's, and the height is the leader's
    // own. A leader at (100, 200, 8) and a push of (-10, 5) give the spot (90, 205, 8).
    currentTarget = {static_cast<int16_t>(leaderLoc.u + push.u),
                     static_cast<int16_t>(leaderLoc.v + push.v), leaderLoc.z};
    targetEvaluateCtr = 1;
}

bool BandTask::targetHasChanged(Task* gotoTask) {
    const TilePoint goal = gotoLocationTarget(gotoTask);
    // The allowed error shrinks as the actor nears the spot. At a distance of 40 the goal may be
    // up to 20 off before it is moved; at a distance of 10, up to 5. This spares a far walk from
    // being redirected at small shifts of the spot.
    if (distanceWithHeight(currentTarget, goal) >
        distanceWithHeight(currentTarget, actor()->getLocation()) / 2)
        setGotoLocationTarget(gotoTask, currentTarget);
    return false;
}

Task* BandTask::setupGoto() {
    return newGotoLocationTask(stack, currentTarget, getRunThreshold());
}

// More than a test: a false answer has also dropped the attend task, so the actor stops attending
// to its leader as soon as it is found away from the spot.
bool BandTask::atTarget() {
    const TilePoint offset = actor()->getLocation() - currentTarget;
    if (distance2D(offset) <= kAtSpotRange && std::abs(offset.z) <= kAtSpotHeight)
        return true;
    dropAttend();
    return false;
}

void BandTask::atTargetAbort() {
    dropAttend();
}

TaskResult BandTask::atTargetUpdate() {
    // Made on the first update at the spot and kept while the actor stays there. If none could be
    // made, the next update tries again.
    if (!attend)
        attend = newAttendTask(stack, actor()->getLeader());
    if (attend)
        attend->update();
    return taskNotDone;
}

Task* newBandTask(TaskStack* stack) {
    return new BandTask(stack);
}

Task* newBandAndAvoidEnemiesTask(TaskStack* stack) {
    return new BandAndAvoidEnemiesTask(stack);
}

Task* loadBandTask(int16_t id, ByteReader& in) {
    // The saved id is passed to the task's `operator new`, since other records name their
    // sub-tasks by id.
    return new (id) BandTask(in);
}

Task* loadBandAndAvoidEnemiesTask(int16_t id, ByteReader& in) {
    return new (id) BandAndAvoidEnemiesTask(in);
}
