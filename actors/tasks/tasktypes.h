// The task types that assignments start, each a new task of the task pool
// working for `stack`, or null when no task slot is free.
#pragma once

#include <cstdint>

#include "actors/assignments/patrol.h"
#include "actors/tasks/target.h"
#include "actors/tasks/task.h"

// A walk along a patrol route, to its end or up to `endingWayPoint` (-1:
// none).
Task* newFollowPatrolRouteTask(TaskStack* stack, const PatrolRouteIterator& route,
                               int16_t endingWayPoint);
Task* newHuntToBeNearLocationTask(TaskStack* stack, const Target& target, int16_t range);
Task* newHuntToBeNearActorTask(TaskStack* stack, const Target& target, int16_t range, bool track);
Task* newHuntToKillTask(TaskStack* stack, const Target& target, bool track);
Task* newTetheredWanderTask(TaskStack* stack, int16_t minU, int16_t minV, int16_t maxU,
                            int16_t maxV);
Task* newAttendTask(TaskStack* stack, GameObject* obj);
