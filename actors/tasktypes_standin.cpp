// Stand-in for the task types until they land with the motions they start:
// no task is made, so an assignment or a mode builds no task stack and
// waits.
#include "actors/tasktypes.h"

Task* newFollowPatrolRouteTask(TaskStack*, const PatrolRouteIterator&, int16_t) {
    return nullptr;
}
Task* newHuntToBeNearLocationTask(TaskStack*, const Target&, int16_t) {
    return nullptr;
}
Task* newHuntToBeNearActorTask(TaskStack*, const Target&, int16_t, bool) {
    return nullptr;
}
Task* newHuntToKillTask(TaskStack*, const Target&, bool) {
    return nullptr;
}
Task* newTetheredWanderTask(TaskStack*, int16_t, int16_t, int16_t, int16_t) {
    return nullptr;
}
Task* newAttendTask(TaskStack*, GameObject*) {
    return nullptr;
}
Task* newGoAwayFromActorTask(TaskStack*, const Target&, bool) {
    return nullptr;
}
Task* newBandTask(TaskStack*) {
    return nullptr;
}
Task* newBandAndAvoidEnemiesTask(TaskStack*) {
    return nullptr;
}
