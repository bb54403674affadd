// The motions that actor tasks ask for beyond their walks: whether a player
// started the actor's motion, and the turns of an attending actor.
#include "actors/taskmotions.h"
#include "motion/motion.h"

bool actorMotionIsPlayers(const Actor* actor) {
    const MotionTask* task = actorMoveTask(actor);
    return task && (task->flags & motionPlayer);
}

bool actorIsTurning(const Actor* actor) {
    const MotionTask* task = actorMoveTask(actor);
    return task && task->motionType == motionTurn;
}

void turnActorTowards(Actor* actor, const TilePoint& where) {
    MotionTask::turnTowards(actor, where);
}

void endActorTurn(Actor* actor) {
    if (MotionTask* task = actorMoveTask(actor); task && task->motionType == motionTurn)
        task->remove(motionInterrupted);
}
