// The motions that the game objects, the tile mode and the party ask for
// through their neighbour calls: throws, the motions of fights, a wait of
// the centre actor, the end of a walk, and the pause of the interruptable
// motions.
#include "actors/neighbours/motion.h"
#include "actors/record/actor.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "objects/neighbours/motion.h"
#include "world/neighbours/motion.h"

void throwObject(GameObject* obj, const TilePoint& velocity) {
    MotionTask::throwObject(obj, velocity);
}

void throwObjectTo(GameObject* obj, const Location& target) {
    MotionTask::throwObjectTo(obj, target);
}

void startCombatMotion(CombatMotion motion, ObjectID actor, ObjectID other, ObjectID defensiveObj) {
    Actor* a = actorAddress(actor);
    if (!a)
        return;
    GameObject* target = GameObject::objectAddress(other);
    GameObject* defender =
        defensiveObj == Nothing ? nullptr : GameObject::objectAddress(defensiveObj);
    switch (motion) {
        case CombatMotion::oneHandedSwing:
            MotionTask::oneHandedSwing(a, target);
            break;
        case CombatMotion::twoHandedSwing:
            MotionTask::twoHandedSwing(a, target);
            break;
        case CombatMotion::oneHandedParry:
            MotionTask::oneHandedParry(a, defender, target);
            break;
        case CombatMotion::twoHandedParry:
            MotionTask::twoHandedParry(a, defender, target);
            break;
        case CombatMotion::shieldParry:
            MotionTask::shieldParry(a, defender, target);
            break;
        case CombatMotion::fireProjectile:
            MotionTask::fireProjectile(a, target);
            break;
        case CombatMotion::useWand:
            MotionTask::useWand(a, target);
            break;
    }
}

void startWaitMotion(GameObject* actor) {
    if (Actor* a = asActor(actor))
        MotionTask::wait(a);
}

void finishActorWalk(Actor* actor) {
    if (MotionTask* task = actorMoveTask(actor))
        task->finishWalking();
}

void pauseInterruptableMotions() {
    interruptableMotionsPaused = 1;
}

void resumeInterruptableMotions() {
    interruptableMotionsPaused = 0;
}
