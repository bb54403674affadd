// The loaders of the task types, by type word.
#include "actors/combat/hunttokill.h"
#include "actors/tasks/attendtask.h"
#include "actors/tasks/bandtasks.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/hunttasks.h"
#include "actors/tasks/patroltask.h"
#include "actors/tasks/task.h"
#include "actors/tasks/wandertasks.h"

namespace {

template <class... Tasks>
constexpr bool fitSlots = ((sizeof(Tasks) <= Task::kSlotSize) && ...);
static_assert(fitSlots<WanderTask, TetheredWanderTask, GotoLocationTask, GotoRegionTask,
                       GotoObjectTask, GotoActorTask, GoAwayFromObjectTask, GoAwayFromActorTask,
                       HuntToBeNearLocationTask, HuntToBeNearObjectTask, HuntToPossessTask,
                       HuntToBeNearActorTask, HuntToKillTask, HuntActorWithObjectTask, BandTask,
                       BandAndAvoidEnemiesTask, FollowPatrolRouteTask, AttendTask>,
              "every task fits a slot of the task pool");

TaskLoader loaders[kTaskTypeCount] = {
    loadWanderTask,
    loadTetheredWanderTask,
    loadGotoLocationTask,
    loadGotoRegionTask,
    loadGotoObjectTask,
    loadGotoActorTask,
    loadGoAwayFromObjectTask,
    loadGoAwayFromActorTask,
    loadHuntToBeNearLocationTask,
    loadHuntToBeNearObjectTask,
    loadHuntToPossessTask,
    loadHuntToBeNearActorTask,
    loadHuntToKillTask,
    loadHuntActorWithObjectTask,
    loadBandTask,
    loadBandAndAvoidEnemiesTask,
    loadFollowPatrolRouteTask,
    loadAttendTask,
};

}  // namespace

TaskLoader& taskLoader(int16_t type) {
    return loaders[type];
}
