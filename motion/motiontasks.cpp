// The pool of motion tasks: its two lists, taking and ending a task, the
// queries other subsystems ask of a task and the path finder's budget.
#include <algorithm>

#include "actors/neighbours/motion.h"
#include "actors/record/actor.h"
#include "core/random.h"
#include "core/time/gamerate.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "objects/neighbours/actors.h"
#include "script/threads.h"
#include "world/display/objectvisibility.h"
#include "world/view/roofs.h"

MotionTaskList mTaskList;
// The play mode's pause of the interruptable motions.
int16_t interruptableMotionsPaused = 0;

void MotionTaskList::append(Ends& list, MotionTask* task) {
    const auto i = static_cast<int8_t>(index(task));
    task->prevLink = list.tail;
    task->nextLink = -1;
    if (list.tail >= 0)
        records[list.tail].nextLink = i;
    else
        list.head = i;
    list.tail = i;
}

void MotionTaskList::unlink(Ends& list, MotionTask* task) {
    if (task->prevLink >= 0)
        records[task->prevLink].nextLink = task->nextLink;
    else
        list.head = task->nextLink;
    if (task->nextLink >= 0)
        records[task->nextLink].prevLink = task->prevLink;
    else
        list.tail = task->prevLink;
    task->prevLink = task->nextLink = -1;
}

void MotionTaskList::init() {
    active = {};
    freeList = {};
    nextMT = stepping = nullptr;
    endAfterStep = false;
    for (MotionTask& task : records)
        append(freeList, &task);
}

MotionTask* MotionTaskList::take() {
    MotionTask* task = at(freeList.head);
    if (!task)
        return nullptr;
    unlink(freeList, task);
    // A record starts blank: what its last task left in the fields that a
    // new task does not set would otherwise be saved with the new one, and
    // a load would keep it in the fields that the file does not hold, so
    // that the same game saved or loaded later in a session plays and
    // saves otherwise than at its start.
    *task = MotionTask{};
    append(active, task);
    return task;
}

void MotionTaskList::release(MotionTask* task) {
    unlink(active, task);
    append(freeList, task);
}

int MotionTaskList::activeCount() const {
    int n = 0;
    for (MotionTask* task = first(); task; task = next(task))
        n++;
    return n;
}

MotionTask* actorMoveTask(const Actor* actor) {
    return actor->moveTask == 0 ? nullptr : mTaskList.at(int(actor->moveTask) - 1);
}

MotionTask* MotionTask::newTask(GameObject* obj) {
    for (MotionTask* task = mTaskList.first(); task; task = mTaskList.next(task)) {
        if (task->object == obj) {
            if (task == mTaskList.stepping)
                mTaskList.endAfterStep = false;
            deliverThreadResult(task->thread, motionInterrupted);
            task->thread = -1;
            obj->objectFlags |= isMoving;
            return task;
        }
    }
    // An object left flagged as moving with no task would never lose the
    // flag, so an empty pool leaves the flag alone.
    MotionTask* task = mTaskList.take();
    if (!task)
        return nullptr;
    task->resumeType = 0;
    task->motionType = 0;
    task->object = obj;
    task->pathRequest = nullptr;
    task->pathCount = -1;
    task->flags = 0;
    task->velocity = {0, 0, 0};
    task->finalTarget = task->immediateLocation = obj->getLocation();
    task->thread = -1;
    if (Actor* a = asActor(obj))
        a->moveTask = uint32_t(mTaskList.index(task) + 1);
    obj->objectFlags |= isMoving;
    return task;
}

void MotionTask::remove(int16_t result) {
    if (mTaskList.nextMT == this)
        mTaskList.nextMT = mTaskList.next(this);
    if (mTaskList.stepping == this)
        mTaskList.endAfterStep = false;
    object->objectFlags &= uint16_t(~isMoving);
    if (motionEndUpdate(object))
        object->objectFlags |= isObscured;
    else
        object->objectFlags &= uint16_t(~isObscured);
    if (Actor* a = asActor(object)) {
        a->moveTask = 0;
        a->idleCountdown = int16_t(qzv2::rand() % 20);
        if (a->actionCounter == kBusyUntilMotionEnds)
            a->actionCounter = 0;
    }
    mTaskList.release(this);
    abortPathRequest(this);
    pathRequest = nullptr;
    deliverThreadResult(thread, result);
}

void initMotionTasks() {
    mTaskList.init();
}

void cleanupMotionTasks() {
    while (MotionTask* task = mTaskList.first())
        task->remove(motionInterrupted);
}

void forgetInMotions(ObjectID gone) {
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t)) {
        for (GameObject** named :
             {&t->targetObj, &t->directObject, &t->indirectObject, &t->shooter})
            if (*named && (*named)->thisID() == gone)
                *named = nullptr;
        if (t->targetLoc.context != gone)
            continue;
        // A drop into what is gone drops nothing, as a drop on an object gone
        // does; its landing, which must name a record, names the one that
        // drops, and is never followed. A use's or a cast's place lies in
        // nothing.
        if (t->motionType == motionDropObject || t->motionType == motionDropObjectOnTAG) {
            t->directObject = nullptr;
            t->targetLoc.context = t->object ? t->object->thisID() : Nothing;
        } else {
            t->targetLoc.context = Nothing;
        }
    }
}

void endMotionOf(const GameObject* obj) {
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t)) {
        if (t->object != obj)
            continue;
        if (t == mTaskList.stepping)
            mTaskList.endAfterStep = true;
        else
            t->remove(motionInterrupted);
        return;
    }
}

bool MotionTask::isUninterruptable() const {
    switch (motionType) {
        case motionThrown:
        case 3:
        case motionLand:
        case motionAcceptHit:
        case motionStagger:
        case motionDie:
            return true;
        default:
            return false;
    }
}

int16_t MotionTask::framesUntilStrike() const {
    if (flags & motionReset)
        return -1;
    const Actor* a = asActor(object);
    const int turn = a ? (direction - a->currentFacing) & 7 : 0;
    return int16_t((turn > 4 ? 8 - turn : turn) + counter);
}

GameObject* MotionTask::blockingObject(const GameObject* attacker) const {
    return isDefense() && (defenceFlags & 1) && directObject == attacker ? indirectObject : nullptr;
}

TileRegion MotionTask::getTether() const {
    if (!(flags & motionTethered))
        return {NowherePoint, NowherePoint};
    return {{tetherMinU, tetherMinV, 0}, {tetherMaxU, tetherMaxV, 0}};
}

int16_t pathSearchBudget(GameObject* obj) {
    Actor* a = asActor(obj);
    if (!a)
        return 50;
    int32_t budget;
    if (obj == getCenterActor())
        budget = 400;
    else if (actsForPlayer(a))
        budget = 300;
    else {
        if (objRoofRipped(obj))
            budget = 75;
        else
            budget = a->disposition == dispositionEnemy ? 250 : 100;
        if (qzv2::rand() % 10 == 5)
            budget += 200;
    }
    const int32_t rate = std::clamp<int32_t>(clampedFrameRate(), 50, 200);
    return int16_t(budget * rate / 200);
}

void removeActorMotion(Actor* actor) {
    if (MotionTask* task = actorMoveTask(actor))
        task->remove(motionInterrupted);
}

bool actorMotionWaitsForPath(const Actor* actor) {
    const MotionTask* task = actorMoveTask(actor);
    return task && task->pathRequest;
}
