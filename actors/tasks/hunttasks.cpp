// The hunt cycle and the three kinds of target a hunt pursues: a location,
// an object, an actor.
#include "actors/tasks/hunttasks.h"

#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/wandertasks.h"
#include "core/files/chunkio.h"
#include "motion/motion.h"
#include "objects/store/references.h"

// The flags and subTask must agree: no flag means no sub-task, one flag means an existing sub-task
// of that type, and both together are refused. `update` relies on this when it casts the sub-task
// and calls it without a null check.
bool HuntTask::fixup() {
    if (!Task::fixup())
        return false;
    switch (flags & (huntWander | huntGoto)) {
        case 0:
            return true;
        case huntWander:
            return claimSubTask(stack, subTask, {wanderTask}) && subTask != NoTask;
        case huntGoto:
            return claimSubTask(stack, subTask, {gotoType()}) && subTask != NoTask;
        default:
            return false;
    }
}

void HuntTask::describe(ChunkIO& io) {
    Task::describe(io);
    // The flags go first because they decide whether a sub-task id follows.
    io.field(flags);
    if (flags & (huntWander | huntGoto))
        subTask = io.ref(FieldKind::TaskSlot, subTask, NoTask);
}

// Drops the sub-task and clears its flag together, so the two stay in step. Without a sub-task it
// does nothing, so callers need not check.
void HuntTask::endSubTask() {
    if (flags & (huntWander | huntGoto)) {
        ::dropSubTask(subTask);
        flags &= ~(huntWander | huntGoto);
    }
}

void HuntTask::abortTask() {
    endSubTask();
    if (atTarget())
        atTargetAbort();
}

// Judges by the current target only; choosing a new one is left to `update`.
TaskResult HuntTask::evaluate() {
    if (!atTarget())
        return taskNotDone;
    endSubTask();
    return atTargetEvaluate();
}

TaskResult HuntTask::update() {
    // A motion the player started for the actor is left alone.
    if (const MotionTask* m = actorMoveTask(actor()); m && (m->flags & motionPlayer))
        return taskNotDone;
    // The target is re-chosen before anything is decided from it. On arrival the walking sub-task
    // ends before the work at the target starts, so the two do not both steer the actor.
    evaluateTarget();
    if (atTarget()) {
        endSubTask();
        return atTargetUpdate();
    }
    // Only the outdated go-to is ended here; its replacement, or a wander, is set up below within
    // the same update.
    if ((flags & huntGoto) && targetHasChanged(static_cast<GotoTask*>(subTaskOf(subTask))))
        endSubTask();
    // This is also reached while wandering, so the hunt turns to a go-to on the first update that
    // has a target. The old sub-task is ended only once the new go-to exists, and before subTask
    // is overwritten, or its id would be lost.
    if (!(flags & huntGoto)) {
        if (GotoTask* g = setupGoto()) {
            endSubTask();
            subTask = getTaskID(g);
            flags |= huntGoto;
        } else if (!(flags & huntWander)) {
            if (Task* w = new WanderTask(stack)) {
                subTask = getTaskID(w);
                flags |= huntWander;
            }
        }
    }
    // No flag is set when no wander task could be made; the next update tries again.
    if (flags & (huntWander | huntGoto))
        subTaskOf(subTask)->update();
    return taskNotDone;
}

void HuntLocationTask::describe(ChunkIO& io) {
    HuntTask::describe(io);
    io.place(currentTarget, placeOwner());
    ::describe(io, targetMem, placeOwner());
}

bool HuntLocationTask::targetHasChanged(GotoTask* g) {
    return currentTarget != static_cast<GotoLocationTask*>(g)->targetLoc;
}

// The threshold of 255 means the actor never runs to a location.
GotoTask* HuntLocationTask::setupGoto() {
    return currentTarget != NowherePoint ? new GotoLocationTask(stack, currentTarget, 255)
                                         : nullptr;
}

bool HuntObjectTask::fixup() {
    return HuntTask::fixup() && targetMem.isObjectTarget() &&
           (currentTarget == Nothing || thingAddress(currentTarget));
}

void HuntObjectTask::describe(ChunkIO& io) {
    HuntTask::describe(io);
    currentTarget = io.ref(FieldKind::Thing, currentTarget, Nothing);
    ::describe(io, targetMem, placeOwner());
}

void HuntObjectTask::forget(ObjectID gone) {
    targetMem.forget(gone);
    if (currentTarget == gone)
        currentTarget = Nothing;
}

bool HuntObjectTask::targetHasChanged(GotoTask* g) {
    return static_cast<GotoObjectTask*>(g)->target != currentTarget;
}

GotoTask* HuntObjectTask::setupGoto() {
    GameObject* obj = thingAddress(currentTarget);
    return obj ? new GotoObjectTask(stack, obj, false) : nullptr;
}

TilePoint HuntObjectTask::currentTargetLoc() {
    const GameObject* obj = thingAddress(currentTarget);
    return obj ? obj->getWorldCoords() : NowherePoint;
}

// The counter belongs to the concrete task. Starting at 0 it searches on the first call, then on
// the 65th and 129th. The first of up to 16 found objects that is sensed wins; if none is, the
// current target is kept.
void HuntObjectTask::searchObjects(uint8_t& counter) {
    if (counter == 0) {
        Actor* a = actor();
        GameObject* found[16];
        int16_t dists[16];
        TargetObjectArray toa{16, 0, found, dists};
        targetMem.objects(a->world(), a->getLocation(), toa);
        for (int16_t i = 0; i < toa.count; i++) {
            if (senses(a, found[i]->thisID())) {
                currentTarget = found[i]->thisID();
                break;
            }
        }
        counter = kPlaceSearchInterval;
    }
    counter--;
}

bool HuntActorTask::fixup() {
    return HuntTask::fixup() && targetMem.isActorTarget() &&
           (currentTarget == Nothing || actorAddress(currentTarget));
}

void HuntActorTask::describe(ChunkIO& io) {
    HuntTask::describe(io);
    io.field(actorFlags);
    currentTarget = io.ref(FieldKind::ActorInPlay, currentTarget, Nothing);
    ::describe(io, targetMem, placeOwner());
}

void HuntActorTask::forget(ObjectID gone) {
    targetMem.forget(gone);
    if (currentTarget == gone)
        retarget(nullptr);
}

Actor* HuntActorTask::target() const {
    return actorAddress(currentTarget);
}

bool HuntActorTask::targetHasChanged(GotoTask* g) {
    return static_cast<GotoActorTask*>(g)->target != currentTarget;
}

// The hunt's track flag passes to the go-to, which then follows the actor without needing to sense
// him.
GotoTask* HuntActorTask::setupGoto() {
    Actor* a = target();
    return a ? new GotoActorTask(stack, a, actorFlags & track) : nullptr;
}

TilePoint HuntActorTask::currentTargetLoc() {
    const Actor* a = target();
    return a ? a->getLocation() : NowherePoint;
}

// Choosing the same actor again returns early, so work in progress at him is not interrupted.
// `atTarget` has to be asked while currentTarget is still the old one, since it is the work there
// that gets undone.
void HuntActorTask::retarget(Actor* a) {
    const ObjectID id = a ? a->thisID() : Nothing;
    if (id == currentTarget)
        return;
    if (atTarget())
        atTargetAbort();
    currentTarget = id;
}
