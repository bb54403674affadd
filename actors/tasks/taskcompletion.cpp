// The end of an actor's bottom task: the stack goes, and in the normal mode
// the assignment that built the task learns how it ended. The next actor
// update builds a new stack when one is still needed.
#include "actors/assignments/assignment.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"

void actorHandleTaskCompletion(Actor* actor, TaskResult result) {
    if (TaskStack* s = actorTaskStack(actor))
        deleteTaskStack(s);
    actor->curTask = 0;
    if (actor->mode != modeNormal)
        return;
    Assignment* assign = actor->getAssignment();
    VERIFY_TEXT(assign != nullptr, "assign != NULL");
    assign->handleTaskCompletion(result);
}
