// The loaders of the task types, by type word.
#include "actors/attendtask.h"
#include "actors/bandtasks.h"
#include "actors/goawaytasks.h"
#include "actors/gototasks.h"
#include "actors/hunttasks.h"
#include "actors/hunttokill.h"
#include "actors/patroltask.h"
#include "actors/task.h"
#include "actors/wandertasks.h"

namespace {

// Maps a task's type word to its loader, and stops the build if a listed task class outgrows the
// fixed slot size. The two lists are separate: a new task type needs its class in the size check
// and its loader in the table.
template <class... Tasks>
constexpr bool fitSlots = ((sizeof(Tasks) <= Task::kSlotSize) && ...);
static_assert(fitSlots<WanderTask, TetheredWanderTask, GotoLocationTask, GotoRegionTask,
                       GotoObjectTask, GotoActorTask, GoAwayFromObjectTask, GoAwayFromActorTask,
                       HuntToBeNearLocationTask, HuntToBeNearObjectTask, HuntToPossessTask,
                       HuntToBeNearActorTask, HuntToKillTask, HuntActorWithObjectTask, BandTask,
                       BandAndAvoidEnemiesTask, FollowPatrolRouteTask, AttendTask>,
              "every task fits a slot of the task pool");

// The position is the type word: `loadWanderTask` serves type 0, `loadTetheredWanderTask` type 1.
// Too few loaders would still compile and leave the last entries empty.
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

// Returns a reference, so a caller can also replace an entry. `type` must lie from 0 to
// `kTaskTypeCount` - 1, as it is not checked here.
TaskLoader& taskLoader(int16_t type) {
    return loaders[type];
}
