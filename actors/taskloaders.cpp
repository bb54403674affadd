// The loaders of the task types, by type word. Each task type adds its
// loader here when it is built; until then its saved records fail the load.
#include "actors/attendtask.h"
#include "actors/bandtasks.h"
#include "actors/patroltask.h"
#include "actors/task.h"

namespace {

TaskLoader loaders[kTaskTypeCount] = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    loadBandTask,
    loadBandAndAvoidEnemiesTask,
    loadFollowPatrolRouteTask,
    loadAttendTask,
};

}  // namespace

TaskLoader& taskLoader(int16_t type) {
    return loaders[type];
}
