// The common pattern of the motion starters: take the object's task; unless
// it already runs a motion of the type (which then goes on with its old
// arguments), set the type, the reset flag and the starter's arguments.
#pragma once

#include "actors/record/actor.h"
#include "motion/motion.h"

// The task, null when the pool is empty.
template <class Fill>
MotionTask* startMotion(GameObject* obj, uint8_t type, Fill fill) {
    MotionTask* t = MotionTask::newTask(obj);
    if (t && t->motionType != type) {
        t->motionType = type;
        t->flags = motionReset;
        fill(*t);
    }
    return t;
}

// As `startMotion`, marking a motion of a player character: whether the
// actor is one, true when the running motion is kept, false without a task.
template <class Fill>
bool startPlayerMotion(Actor* actor, uint8_t type, Fill fill) {
    MotionTask* t = MotionTask::newTask(actor);
    if (!t)
        return false;
    if (t->motionType == type)
        return true;
    t->motionType = type;
    t->flags = motionReset;
    fill(*t);
    const bool player = actsForPlayer(actor);
    if (player)
        t->flags |= motionPlayer;
    return player;
}

// The sixteen-way facing of a missile flying with a velocity: twice the
// eight directions, with the half steps between them; 16 straight up or down.
uint8_t missileFacingOf(const TilePoint& velocity);
