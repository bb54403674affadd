// What a task keeps of other tasks: for the load, the check that each
// sub-task has one owner, which names a task of a type it makes.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "actors/task.h"

// For the load: each sub-task has one owner and the owners name tasks of the
// types they make. The claims are forgotten before the fixups; a claim is
// granted for NoTask, or for an active task of one of `types` that no other
// task claimed before.
void forgetSubTaskClaims();
bool claimSubTask(int16_t id, std::initializer_list<int16_t> types);
bool subTaskIsClaimed(int16_t id);
