// The hunt cycle and the three kinds of target a hunt pursues: a location,
// an object, an actor.
#include "actors/tasks/hunttasks.h"

#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/wandertasks.h"
#include "motion/motion.h"

HuntTask::HuntTask(ByteReader& in) : Task(in), flags(in.u8()) {
    if (flags & (huntWander | huntGoto))
        subTask = in.s16();
}

bool HuntTask::fixup() {
    if (!Task::fixup())
        return false;
    switch (flags & (huntWander | huntGoto)) {
        case 0:
            return true;
        case huntWander:
            return claimSubTask(subTask, {wanderTask}) && subTask != NoTask;
        case huntGoto:
            return claimSubTask(subTask, {gotoType()}) && subTask != NoTask;
        default:
            return false;
    }
}

int32_t HuntTask::archiveSize() const {
    return Task::archiveSize() + ((flags & (huntWander | huntGoto)) ? 3 : 1);
}

void HuntTask::writeArchive(ByteWriter& out) const {
    Task::writeArchive(out);
    out.u8(flags);
    if (flags & (huntWander | huntGoto))
        out.u16(static_cast<uint16_t>(subTask));
}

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
    evaluateTarget();
    if (atTarget()) {
        endSubTask();
        return atTargetUpdate();
    }
    if ((flags & huntGoto) && targetHasChanged(static_cast<GotoTask*>(subTaskOf(subTask))))
        endSubTask();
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
    if (flags & (huntWander | huntGoto))
        subTaskOf(subTask)->update();
    return taskNotDone;
}

HuntLocationTask::HuntLocationTask(ByteReader& in)
    : HuntTask(in), targetMem(), currentTarget(readTaskPoint(in)) {
    targetMem = readTaskTarget(in);
}

bool HuntLocationTask::fixup() {
    return HuntTask::fixup() && targetIsSound(targetMem);
}

int32_t HuntLocationTask::archiveSize() const {
    return HuntTask::archiveSize() + 6 + targetArchiveSize(targetMem);
}

void HuntLocationTask::writeArchive(ByteWriter& out) const {
    HuntTask::writeArchive(out);
    writeTaskPoint(out, currentTarget);
    writeTargetArchive(targetMem, out);
}

bool HuntLocationTask::targetHasChanged(GotoTask* g) {
    return currentTarget != static_cast<GotoLocationTask*>(g)->targetLoc;
}

GotoTask* HuntLocationTask::setupGoto() {
    return currentTarget != NowherePoint ? new GotoLocationTask(stack, currentTarget, 255)
                                         : nullptr;
}

HuntObjectTask::HuntObjectTask(ByteReader& in)
    : HuntTask(in), targetMem(), currentTarget(in.u16()) {
    targetMem = readTaskTarget(in);
}

bool HuntObjectTask::fixup() {
    return HuntTask::fixup() && targetMem.isObjectTarget() &&
           (currentTarget == Nothing || objectOf(currentTarget));
}

int32_t HuntObjectTask::archiveSize() const {
    return HuntTask::archiveSize() + 2 + targetArchiveSize(targetMem);
}

void HuntObjectTask::writeArchive(ByteWriter& out) const {
    HuntTask::writeArchive(out);
    out.u16(currentTarget);
    writeTargetArchive(targetMem, out);
}

bool HuntObjectTask::targetHasChanged(GotoTask* g) {
    return static_cast<GotoObjectTask*>(g)->target != currentTarget;
}

GotoTask* HuntObjectTask::setupGoto() {
    GameObject* obj = objectOf(currentTarget);
    return obj ? new GotoObjectTask(stack, obj, false) : nullptr;
}

TilePoint HuntObjectTask::currentTargetLoc() {
    const GameObject* obj = objectOf(currentTarget);
    return obj ? obj->getWorldCoords() : NowherePoint;
}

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
        counter = 64;
    }
    counter--;
}

HuntActorTask::HuntActorTask(ByteReader& in)
    : HuntTask(in), targetMem(), actorFlags(in.u8()), currentTarget(in.u16()) {
    targetMem = readTaskTarget(in);
}

bool HuntActorTask::fixup() {
    return HuntTask::fixup() && targetMem.isActorTarget() &&
           (currentTarget == Nothing || actorOf(currentTarget));
}

int32_t HuntActorTask::archiveSize() const {
    return HuntTask::archiveSize() + 3 + targetArchiveSize(targetMem);
}

void HuntActorTask::writeArchive(ByteWriter& out) const {
    HuntTask::writeArchive(out);
    out.u8(actorFlags);
    out.u16(currentTarget);
    writeTargetArchive(targetMem, out);
}

Actor* HuntActorTask::target() const {
    return actorOf(currentTarget);
}

bool HuntActorTask::targetHasChanged(GotoTask* g) {
    return static_cast<GotoActorTask*>(g)->target != currentTarget;
}

GotoTask* HuntActorTask::setupGoto() {
    Actor* a = target();
    return a ? new GotoActorTask(stack, a, actorFlags & track) : nullptr;
}

TilePoint HuntActorTask::currentTargetLoc() {
    const Actor* a = target();
    return a ? a->getLocation() : NowherePoint;
}

void HuntActorTask::retarget(Actor* a) {
    const ObjectID id = a ? a->thisID() : Nothing;
    if (id == currentTarget)
        return;
    if (atTarget())
        atTargetAbort();
    currentTarget = id;
}
