// The one-owner check of the sub-tasks of a loaded game.
#include "actors/taskrefs.h"

#include <bitset>

namespace {

// Holds one bit for each task slot, set once an owner has claimed it as a sub-task; bits left from
// an earlier load would make rightful claims fail.
std::bitset<numTasks> claimed;

}  // namespace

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
    // The range test comes first, so an id outside the slots never indexes the bitset.
    return id >= 0 && id < numTasks && claimed[id];
}
