// The loaders of the task types, by type word. A type not built yet has no
// loader, and its saved records fail the load.
#include "actors/goawaytasks.h"
#include "actors/gototasks.h"
#include "actors/hunttasks.h"
#include "actors/hunttokill.h"
#include "actors/task.h"
#include "actors/wandertasks.h"

namespace {

template <class... Tasks>
constexpr bool fitSlots = ((sizeof(Tasks) <= Task::kSlotSize) && ...);
static_assert(fitSlots<WanderTask, TetheredWanderTask, GotoLocationTask, GotoRegionTask,
                       GotoObjectTask, GotoActorTask, GoAwayFromObjectTask, GoAwayFromActorTask,
                       HuntToBeNearLocationTask, HuntToBeNearObjectTask, HuntToPossessTask,
                       HuntToBeNearActorTask, HuntToKillTask, HuntActorWithObjectTask>,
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
    // Band, band-and-avoid-enemies, patrol-route and attend tasks.
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

TaskLoader& taskLoader(int16_t type) {
    return loaders[type];
}
