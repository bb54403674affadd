// What the tests of the objects, the world and the path finder read of the
// motions their code starts: an object's motion task, where a flight aimed at
// a place ends, and the paths handed to walks.
#pragma once

#include "motion/motion.h"

// The object's task, null when it has none.
inline MotionTask* motionOf(const GameObject* obj) {
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t))
        if (t->object == obj)
            return t;
    return nullptr;
}

// The place in u and v (z 0) that a flight of `steps` frames reaches, or
// NowherePoint when the object is not thrown.
inline TilePoint flightEnd(const GameObject* obj) {
    const MotionTask* t = motionOf(obj);
    if (!t || t->motionType != motionThrown)
        return NowherePoint;
    return {int16_t(obj->location.u + t->velocity.u * t->steps + t->uFraction),
            int16_t(obj->location.v + t->velocity.v * t->steps + t->vFraction), 0};
}

// A walk of the pool toward `to` that asks for its path, with no request
// filed and no path yet.
inline MotionTask* startPathWalk(GameObject* walker, const TilePoint& to) {
    MotionTask* t = MotionTask::newTask(walker);
    t->motionType = t->resumeType = motionWalk;
    t->flags = motionPathFind;
    t->finalTarget = to;
    t->pathCount = -1;
    return t;
}
// Whether the path finder handed the walk a path, and whether it reaches the
// goal.
inline bool pathDelivered(const MotionTask& t) {
    return (t.flags & motionReset) != 0;
}
inline bool pathComplete(const MotionTask& t) {
    return (t.flags & motionPathComplete) != 0;
}
