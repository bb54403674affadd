// The loaders of the task types, by type word. A type not built yet has no
// loader, and its saved records fail the load.
#include "actors/goawaytasks.h"
#include "actors/gototasks.h"
#include "actors/hunttasks.h"
#include "actors/hunttokill.h"
#include "actors/task.h"
#include "actors/wandertasks.h"

namespace {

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
