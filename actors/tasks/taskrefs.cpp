// Sub-task and object references of tasks, and the one-owner check of the
// sub-tasks of a loaded game.
#include "actors/tasks/taskrefs.h"

#include <array>

#include "core/files/chunkio.h"

namespace {

// The stack of the task that kept each sub-task at the load, or null.
std::array<const TaskStack*, numTasks> claimedBy;

}  // namespace

void dropSubTask(int16_t& id) {
    if (Task* t = subTaskOf(id))
        endTask(t);
    id = NoTask;
}

void deleteSubTask(int16_t& id) {
    delete subTaskOf(id);
    id = NoTask;
}

bool senses(Actor* actor, ObjectID obj) {
    ObjectID sensed;
    return actor->canSenseSpecificObject(sensed, 0, obj) ||
           actor->followersCanSenseSpecificObject(sensed, 0, obj);
}

bool sensesActor(Actor* actor, ObjectID other) {
    ObjectID sensed;
    return actor->canSenseSpecificActor(sensed, 0, other) ||
           actor->followersCanSenseSpecificActor(sensed, 0, other);
}

void forgetInTasks(ObjectID gone) {
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id))
        getTaskAddress(id)->forget(gone);
}

void forgetSubTaskClaims() {
    claimedBy.fill(nullptr);
}

bool claimSubTask(const TaskStack* stack, int16_t id, std::initializer_list<int16_t> types) {
    if (id == NoTask)
        return true;
    const Task* t = activeTask(id);
    if (!t || claimedBy[id])
        return false;
    for (int16_t type : types) {
        if (t->getType() == type) {
            claimedBy[id] = stack;
            return true;
        }
    }
    return false;
}

const TaskStack* subTaskKeeper(int16_t id) {
    return id >= 0 && id < numTasks ? claimedBy[id] : nullptr;
}
