// Sub-task and object references of tasks, and the one-owner check of the
// sub-tasks of a loaded game.
#include "actors/tasks/taskrefs.h"

#include <bitset>

#include "core/files/chunkio.h"

namespace {

std::bitset<numTasks> claimed;

}  // namespace

void dropSubTask(int16_t& id) {
    if (Task* t = subTaskOf(id))
        t->abortTask();
    deleteSubTask(id);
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
    claimed.reset();
}

bool claimSubTask(int16_t id, std::initializer_list<int16_t> types) {
    if (id == NoTask)
        return true;
    const Task* t = activeTask(id);
    if (!t || claimed[id])
        return false;
    for (int16_t type : types) {
        if (t->getType() == type) {
            claimed[id] = true;
            return true;
        }
    }
    return false;
}

bool subTaskIsClaimed(int16_t id) {
    return id >= 0 && id < numTasks && claimed[id];
}
