// Talking and the motions of using and dropping: the actor faces what it
// acts on, then the prototype's operation runs once.
#include <algorithm>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "motion/actionmotions.h"
#include "motion/actionsteps.h"
#include "motion/motionupdate.h"
#include "world/activeitems/activeitem.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "motion"

void talkMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    if (task.flags & motionReset) {
        a->setAnimation(animActionStand, 0);
        a->idleCountdown = int16_t(qzv2::rand() & 3);
        task.flags &= uint16_t(~(motionReset | motionAnimating));
        return;
    }
    if (a->idleCountdown != 0) {
        if (task.flags & motionAnimating) {
            if (!a->nextAnimationFrame())
                return;
            a->setAnimation(animActionStand, 0);
            a->idleCountdown = int16_t(qzv2::rand() & 3);
            task.flags &= uint16_t(~motionAnimating);
        } else {
            a->idleCountdown--;
        }
    }
    if (a->idleCountdown == 0) {
        a->setAnimation(animTalkGesture, 0);
        task.flags |= motionAnimating;
        a->idleCountdown = -1;
    }
}

namespace {

bool inWorld(const GameObject* obj) {
    return obj && isWorld(obj->IDParent());
}

// The point of an active item's block nearest to the actor.
TilePoint nearestPointOf(const ActiveItem* item, const Actor* a) {
    VERIFY_TEXT(item->itemType == activeTypeInstance, "itemType == activeTypeInstance");
    const ActiveItem* group = item->getGroup();
    const int16_t u0 = int16_t(item->instance.u * kTileUnits);
    const int16_t v0 = int16_t(item->instance.v * kTileUnits);
    const int16_t u1 = int16_t((item->instance.u + group->group.uSize) * kTileUnits - 1);
    const int16_t v1 = int16_t((item->instance.v + group->group.vSize) * kTileUnits - 1);
    const TilePoint at = a->getLocation();
    return {std::clamp(at.u, u0, u1), std::clamp(at.v, v0, v1), at.z};
}

// Where the actor must face before the operation; false when what it acts
// on is not in a world (then it does not turn).
bool facingPoint(const MotionTask& task, const Actor* a, TilePoint& out) {
    switch (task.motionType) {
        case motionUseObjectOnObject:
        case motionDropObjectOnObject:
            if (!inWorld(task.indirectObject))
                return false;
            out = task.indirectObject->getLocation();
            return true;
        case motionUseObjectOnTAG:
        case motionUseTAG:
        case motionDropObjectOnTAG:
            if (!task.useTAG)
                return false;
            out = nearestPointOf(task.useTAG, a);
            return true;
        case motionUseObjectOnLocation:
        case motionDropObject:
            if (!isWorld(task.targetLoc.context))
                return false;
            out = task.targetLoc;
            return true;
        default:
            return false;
    }
}

ObjectID idOf(const GameObject* obj) {
    return obj ? obj->thisID() : Nothing;
}

ActiveItemID idOf(const ActiveItem* item) {
    return item ? item->thisID() : NoActiveItem;
}

void runOperation(MotionTask& task, Actor* a) {
    const ObjectID enactor = a->thisID();
    if (task.motionType == motionUseTAG) {
        if (task.useTAG)
            task.useTAG->use(enactor);
        return;
    }
    GameObject* obj = task.directObject;
    if (!obj)
        return;
    // What the object was to be used or dropped on is gone: nothing is done.
    if ((task.motionType == motionUseObjectOnObject ||
         task.motionType == motionDropObjectOnObject) &&
        !task.indirectObject)
        return;
    ProtoObj* proto = obj->proto();
    const ObjectID d = obj->thisID();
    switch (task.motionType) {
        case motionUseObject:
            proto->use(d, enactor);
            break;
        case motionUseObjectOnObject:
            proto->useOn(d, enactor, idOf(task.indirectObject));
            break;
        case motionUseObjectOnTAG:
            proto->useOnTAI(d, enactor, idOf(task.useTAG));
            break;
        case motionUseObjectOnLocation:
            proto->useOnLocation(d, enactor, task.targetLoc);
            break;
        case motionDropObject:
            proto->drop(d, enactor, task.targetLoc, task.counter);
            break;
        case motionDropObjectOnObject:
            proto->dropOn(d, enactor, idOf(task.indirectObject), task.counter);
            break;
        case motionDropObjectOnTAG:
            proto->dropOnTAI(d, enactor, idOf(task.useTAG), task.targetLoc, 1);
            break;
        default:
            break;
    }
}

}  // namespace

void useAndDropMotion(MotionTask& task) {
    Actor* a = actingActor(task);
    if (!a)
        return;
    TilePoint target;
    if (facingPoint(task, a, target)) {
        task.direction = directionToward(a, target);
        if (turnOneEighth(a, task.direction))
            return;
    }
    a->actionCounter = 2;
    const uint8_t type = task.motionType;
    runOperation(task, a);
    // The operation may have started another motion on this record, which
    // then goes on; or ended the task, which is then no longer the actor's.
    if (task.motionType == type && actorMoveTask(a) == &task)
        task.remove(motionInterrupted);
}
