// Stand-in for the patrol and attend tasks until they land: no task is made,
// so an assignment that needs one builds no task stack and waits.
#include "actors/tasktypes.h"

Task* newFollowPatrolRouteTask(TaskStack*, const PatrolRouteIterator&, int16_t) {
    return nullptr;
}
Task* newAttendTask(TaskStack*, GameObject*) {
    return nullptr;
}
