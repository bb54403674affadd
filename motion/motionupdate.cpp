// The per-frame motion update: once a world step every active task takes
// one step of its type. A task may end itself or another during the walk of
// the list; `MotionTask::remove` moves the note of the next task on.
#include "motion/motionupdate.h"
#include "motion/motionstate.h"
#include "world/neighbours/motion.h"

namespace {

using MotionStep = void (*)(MotionTask&);

MotionStep stepOf(uint8_t type) {
    switch (type) {
        case motionThrown:
        case motionShot:
            return ballisticMotion;
        case motionWalk:
            return walkMotion;
        case motionClimbUp:
        case motionClimbDown:
            return climbMotion;
        case motionTalk:
            return talkMotion;
        case motionLand:
        case motionLandHard:
            return landMotion;
        case motionJump:
            return jumpMotion;
        case motionTurn:
            return turnMotion;
        case motionTurnTowardObject:
            return turnTowardObjectMotion;
        case motionRise:
            return riseMotion;
        case motionWait:
            return waitMotion;
        case motionUseObject:
        case motionUseObjectOnObject:
        case motionUseObjectOnTAG:
        case motionUseObjectOnLocation:
        case motionUseTAG:
        case motionDropObject:
        case motionDropObjectOnObject:
        case motionDropObjectOnTAG:
            return useAndDropMotion;
        case motionTwoHandedSwing:
        case motionOneHandedSwing:
            return meleeSwingMotion;
        case motionFireProjectile:
            return fireProjectileMotion;
        case motionCastSpell:
            return castSpellMotion;
        case motionUseWand:
            return useWandMotion;
        case motionTwoHandedParry:
        case motionOneHandedParry:
        case motionShieldParry:
            return parryMotion;
        case motionDodge:
            return dodgeMotion;
        case motionAcceptHit:
        case motionStagger:
            return hitReactionMotion;
        case motionDie:
            return dieMotion;
        default:
            // A walk refused to an incapacitated actor leaves a task of
            // type 0; nothing moves it.
            return nullptr;
    }
}

// The movements of a body: only a damaged saved game gives one to an
// object that is not an actor.
bool movesABody(uint8_t type) {
    switch (type) {
        case motionWalk:
        case motionClimbUp:
        case motionClimbDown:
        case motionLand:
        case motionLandHard:
        case motionJump:
        case motionTurnTowardObject:
        case motionRise:
            return true;
        default:
            return false;
    }
}

void stepTask(MotionTask& task) {
    GameObject* obj = task.object;
    if (!isWorld(obj->IDParent())) {
        task.remove(motionInterrupted);
        return;
    }
    Actor* a = asActor(obj);
    if (!a && movesABody(task.motionType)) {
        task.remove(motionInterrupted);
        return;
    }
    if (interruptableMotionsPaused && a && a->actionCounter == 0)
        return;
    const int16_t height = obj->proto()->height;
    if (obj->getLocation().z < -(height >> 2))
        task.flags |= motionSubmerged;
    else
        task.flags &= ~motionSubmerged;
    if (MotionStep step = stepOf(task.motionType))
        step(task);
}

}  // namespace

void updateMotionTasks() {
    for (MotionTask* task = mTaskList.first(); task;) {
        mTaskList.nextMT = mTaskList.next(task);
        mTaskList.stepping = task;
        mTaskList.endAfterStep = false;
        stepTask(*task);
        mTaskList.stepping = nullptr;
        if (mTaskList.endAfterStep)
            task->remove(motionInterrupted);
        task = mTaskList.nextMT;
    }
    mTaskList.nextMT = nullptr;
}

int16_t turnDistance(uint8_t from, uint8_t to) {
    const int16_t diff = int16_t((to - from) & 7);
    return diff > 4 ? int16_t(8 - diff) : diff;
}

bool turnOneEighth(Actor* actor, uint8_t dir) {
    const uint8_t facing = actor->currentFacing;
    const int16_t diff = int16_t((dir - facing) & 7);
    if (diff == 0)
        return false;
    // Four eighths apart turn downward.
    actor->currentFacing = uint8_t((facing + (diff < 4 ? 1 : 7)) & 7);
    return true;
}
