// Stand-in for the patrol, attend and band tasks until they land: no task is
// made, so an assignment or a mode that needs one builds no task stack and
// waits.
#include "actors/tasktypes.h"

Task* newFollowPatrolRouteTask(TaskStack*, const PatrolRouteIterator&, int16_t) {
    return nullptr;
}
Task* newAttendTask(TaskStack*, GameObject*) {
    return nullptr;
}
Task* newBandTask(TaskStack*) {
    return nullptr;
}
Task* newBandAndAvoidEnemiesTask(TaskStack*) {
    return nullptr;
}
