// Stand-in for the walking motion task until the motion tasks land: the
// record is the stand-in's own, and an object's task is the one last set for
// it by hand.
#include <map>

#include "motion/pathtask_standin.h"

namespace {

std::map<GameObject*, MotionTask*>& moveTasks() {
    static std::map<GameObject*, MotionTask*> tasks;
    return tasks;
}

}  // namespace

void setStandinMoveTask(GameObject* obj, MotionTask* task) {
    if (task)
        moveTasks()[obj] = task;
    else
        moveTasks().erase(obj);
}

GameObject* motionTaskObject(MotionTask* task) {
    return task->object;
}
MotionTask* objectMoveTask(GameObject* obj) {
    const auto found = moveTasks().find(obj);
    return found == moveTasks().end() ? nullptr : found->second;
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
    tether = task->tether;
    return task->tethered;
}
bool motionTaskIsWalking(MotionTask* task) {
    return task->walking;
}
void deliverPath(MotionTask* task, const TilePoint* path, int16_t count, bool complete) {
    for (int16_t i = 0; i < count; i++)
        task->pathList[i] = path[i];
    task->pathCount = count;
    task->complete = complete;
    task->deliveries++;
}
