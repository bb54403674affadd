// What the path finder reads and writes of the walking motion task that asked
// for a path. Provided by the motion tasks.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tilegeometry.h"

class MotionTask;
class PathRequest;

// The object the task moves, and that object's current motion task.
GameObject* motionTaskObject(MotionTask* task);
MotionTask* objectMoveTask(GameObject* obj);
// The task's pending request, null for none.
PathRequest* motionTaskPathRequest(MotionTask* task);
void setMotionTaskPathRequest(MotionTask* task, PathRequest* request);
// Where the walk finally goes; a destination request moves it to the centre
// of its tile at the walker's ground height there.
TilePoint motionTaskFinalTarget(MotionTask* task);
void setMotionTaskFinalTarget(MotionTask* task, const TilePoint& target);
// Whether the wander is held inside a rectangle of units, and the rectangle.
bool motionTaskTether(MotionTask* task, TileRegion& tether);
bool motionTaskIsWalking(MotionTask* task);
// Hands a found path (nearest waypoint first) to the walk and makes it start
// along it; `complete` when the path reaches the goal.
void deliverPath(MotionTask* task, const TilePoint* path, int16_t count, bool complete);
