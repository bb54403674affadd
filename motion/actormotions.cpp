// The motions of a fight that the actors start and ask about: the death
// motion, the dodge, the hit taken and the stagger, and what the actor's
// current motion is doing.
#include "actors/neighbours/motion.h"
#include "actors/record/actor.h"
#include "motion/motion.h"

void startActorMotion(ActorMotion motion, Actor* actor, GameObject* attacker) {
    switch (motion) {
        case ActorMotion::die:
            MotionTask::die(actor);
            break;
        case ActorMotion::dodge:
            MotionTask::dodge(actor, attacker);
            break;
        case ActorMotion::acceptHit:
            MotionTask::acceptHit(actor, attacker);
            break;
        case ActorMotion::stagger:
            MotionTask::stagger(actor, attacker);
            break;
    }
}

bool actorIsDying(const Actor* actor) {
    const MotionTask* t = actorMoveTask(actor);
    return t && t->motionType == motionDie;
}

bool actorIsDodging(const Actor* actor, const GameObject* attacker) {
    const MotionTask* t = actorMoveTask(actor);
    return t && t->motionType == motionDodge && t->directObject == attacker;
}

bool actorIsAttacking(const Actor* actor, const GameObject* target) {
    const MotionTask* t = actorMoveTask(actor);
    return t && t->isAttack() && t->targetObj == target;
}

GameObject* actorBlockingObject(const Actor* actor, const GameObject* attacker) {
    const MotionTask* t = actorMoveTask(actor);
    return t ? t->blockingObject(attacker) : nullptr;
}
