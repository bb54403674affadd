// The loaders of the task types, by type word: each makes a blank task of
// its type.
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

// A fold over the pack: true only when every listed type's size is within one pool slot, and a
// single larger type makes it false.
template <class... Tasks>
constexpr bool fitSlots = ((sizeof(Tasks) <= Task::kSlotSize) && ...);
// The pool's operator new checks the size only when a task is made; this turns an oversized type
// into a build error. The list is separate from the loader table below, so a type added there must
// be added here too.
static_assert(fitSlots<WanderTask, TetheredWanderTask, GotoLocationTask, GotoRegionTask,
                       GotoObjectTask, GotoActorTask, GoAwayFromObjectTask, GoAwayFromActorTask,
                       HuntToBeNearLocationTask, HuntToBeNearObjectTask, HuntToPossessTask,
                       HuntToBeNearActorTask, HuntToKillTask, HuntActorWithObjectTask, BandTask,
                       BandAndAvoidEnemiesTask, FollowPatrolRouteTask, AttendTask>,
              "every task fits a slot of the task pool");

// A blank task of type T in slot `id`.
template <class T>
Task* blank(int16_t id) {
    // The slot argument selects the operator new that takes this exact slot, and fromArchive
    // selects the constructor that leaves the fields for describe to fill.
    return new (id) T(fromArchive);
}

// Indexed by type word, so each entry's position must equal its type's getType value. An entry
// left out at the end is null, which describeTask refuses.
TaskLoader loaders[kTaskTypeCount] = {
    blank<WanderTask>,
    blank<TetheredWanderTask>,
    blank<GotoLocationTask>,
    blank<GotoRegionTask>,
    blank<GotoObjectTask>,
    blank<GotoActorTask>,
    blank<GoAwayFromObjectTask>,
    blank<GoAwayFromActorTask>,
    blank<HuntToBeNearLocationTask>,
    blank<HuntToBeNearObjectTask>,
    blank<HuntToPossessTask>,
    blank<HuntToBeNearActorTask>,
    blank<HuntToKillTask>,
    blank<HuntActorWithObjectTask>,
    blank<BandTask>,
    blank<BandAndAvoidEnemiesTask>,
    blank<FollowPatrolRouteTask>,
    blank<AttendTask>,
};

}  // namespace

// The index is not checked here: describeTask tests the range of the type it read before it calls
// this.
TaskLoader& taskLoader(int16_t type) {
    return loaders[type];
}
