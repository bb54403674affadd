// What the tests of the objects and the world read of the motions their code
// starts: an object's motion task, and where a flight aimed at a place ends.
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
