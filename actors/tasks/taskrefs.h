// What a task keeps of other things: the sub-tasks it made, by task id
// (NoTask for none), and objects and actors, by ObjectID (Nothing for none),
// so that its archive is its fields and a load only checks them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "actors/record/actor.h"
#include "actors/tasks/target.h"
#include "actors/tasks/task.h"
#include "objects/store/locationio.h"

// The task of `id`, null for NoTask; the id of a task just made, NoTask when
// none could be.
inline Task* subTaskOf(int16_t id) {
    return id == NoTask ? nullptr : getTaskAddress(id);
}
inline int16_t subTaskID(const Task* task) {
    return task ? getTaskID(task) : NoTask;
}
// Ends the sub-task of `id` (`endTask`), or only deletes it: that one is for
// a sub-task that keeps none of its own and whose walk the owner takes over
// (a go-to's wander). Either way `id` becomes NoTask.
void dropSubTask(int16_t& id);
void deleteSubTask(int16_t& id);

// Whether the actor or one of its followers can sense the object or actor.
bool senses(Actor* actor, ObjectID obj);
bool sensesActor(Actor* actor, ObjectID other);

// Every active task lets go of a record that is being deleted (`Task::forget`).
void forgetInTasks(ObjectID gone);

// For the load: each sub-task has one owner and the owners name tasks of the
// types they make. The claims are forgotten before the fixups; a claim by a
// task of `stack` is granted for NoTask, or for an active task of one of
// `types` that no other task claimed before. A claimed sub-task's keeper is
// the claiming task's stack, which must be its own: null for one unclaimed.
void forgetSubTaskClaims();
bool claimSubTask(const TaskStack* stack, int16_t id, std::initializer_list<int16_t> types);
const TaskStack* subTaskKeeper(int16_t id);
