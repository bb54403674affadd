// What the path finder reads and writes of a walking motion task.
#include "motion/paths/pathtask.h"
#include "actors/record/actor.h"
#include "motion/motion.h"
#include "objects/store/references.h"

GameObject* motionTaskObject(MotionTask* task) {
    return task->object;
}

MotionTask* objectMoveTask(GameObject* obj) {
    if (const Actor* a = asActor(obj))
        return actorMoveTask(a);
    for (MotionTask* task = mTaskList.first(); task; task = mTaskList.next(task))
        if (task->object == obj)
            return task;
    return nullptr;
}

PathRequest* motionTaskPathRequest(MotionTask* task) {
    return task->pathRequest;
}

void setMotionTaskPathRequest(MotionTask* task, PathRequest* request) {
    task->pathRequest = request;
}

TilePoint motionTaskFinalTarget(MotionTask* task) {
    return task->finalTarget;
}

void setMotionTaskFinalTarget(MotionTask* task, const TilePoint& target) {
    task->finalTarget = target;
}

bool motionTaskTether(MotionTask* task, TileRegion& tether) {
    tether = task->getTether();
    return (task->flags & motionTethered) != 0;
}

bool motionTaskIsWalking(MotionTask* task) {
    return task->isWalking();
}

void deliverPath(MotionTask* task, const TilePoint* path, int16_t count, bool complete) {
    // A waypoint is held on the map, as every place a walk writes; the
    // search itself takes no step past the edge.
    for (int16_t i = 0; i < count; i++)
        task->pathList[i] = heldOnMap(task->object, path[i]);
    task->pathCount = count;
    task->pathIndex = 0;
    task->flags |= motionReset;
    if (complete)
        task->flags |= motionPathComplete;
}
