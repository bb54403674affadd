// The task stack pool and the per-frame task update. Stacks deleted while
// the update walks the active list stay in it, marked, until the walk ends,
// so the walk never reaches a slot that was freed or reused under it.
#include "actors/actorstate.h"
#include "actors/record/slotpool.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "task"

namespace {

// lazyDelete is 1 while updateActorTasks walks the stacks; deferred heads the list of marked
// stacks, linked through nextDeferred.
struct TaskStackList {
    SlotPool<numTaskStacks> pool;
    TaskStack stacks[numTaskStacks];
    int16_t lazyDelete = 0;
    TaskStack* deferred = nullptr;
};
TaskStackList stackList;

// The mark is cleared here so that it does not outlast the stack in the slot.
void releaseStack(int16_t id) {
    stackList.stacks[id].deleted = 0;
    stackList.pool.release(id);
}

}  // namespace

// Kept with the game's switches in the global state.
int16_t actorTasksPaused = 0;

void resetTaskStacks() {
    stackList.pool.reset();
    for (TaskStack& s : stackList.stacks)
        s = TaskStack();
    stackList.lazyDelete = 0;
    stackList.deferred = nullptr;
}

int16_t firstTaskStackID() {
    return stackList.pool.first();
}
int16_t nextTaskStackID(int16_t id) {
    return stackList.pool.next(id);
}
bool taskStackIsActive(int16_t id) {
    return stackList.pool.isActive(id);
}

// For the load, which needs the saved id; describeStack has already checked that the slot is free.
TaskStack* newTaskStack(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < numTaskStacks, "id >= 0 && id < elementsof( array )");
    stackList.pool.take(id);
    stackList.stacks[id] = TaskStack();
    return &stackList.stacks[id];
}

TaskStack* newTaskStack(Actor* actor, int16_t rate) {
    const int16_t id = stackList.pool.take();
    if (id == SlotPool<numTaskStacks>::kNone)
        return nullptr;
    TaskStack* s = &stackList.stacks[id];
    *s = TaskStack();
    s->actor = actor;
    // The count starts full, so with a rate of 10 the first evaluation comes on the tenth update.
    s->evalCount = s->evalRate = rate;
    return s;
}

// Only the stack goes: its bottom task and the actor's curTask are left to the caller.
void deleteTaskStack(TaskStack* stack) {
    if (stackList.lazyDelete) {
        // Linking a marked stack a second time would corrupt the deferred list.
        if (stack->deleted)
            return;
        stack->deleted = 1;
        stack->nextDeferred = stackList.deferred;
        stackList.deferred = stack;
        return;
    }
    releaseStack(getTaskStackID(stack));
}

int16_t getTaskStackID(const TaskStack* stack) {
    const auto id = static_cast<int16_t>(stack - stackList.stacks);
    VERIFY_TEXT(id >= 0 && id < numTaskStacks, "id >= 0 && id < numTaskStacks");
    return id;
}

TaskStack* getTaskStackAddress(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < numTaskStacks, "id >= 0 && id < numTaskStacks");
    return &stackList.stacks[id];
}

// The handle is the slot id plus one, so that 0 can mean no stack: slot 0 is handle 1, slot 4 is
// handle 5.
TaskStack* actorTaskStack(const Actor* actor) {
    const uint32_t handle = actor->curTask;
    return handle == 0 ? nullptr : getTaskStackAddress(static_cast<int16_t>(handle - 1));
}

void setActorTaskStack(Actor* actor, TaskStack* stack) {
    actor->curTask = stack ? static_cast<uint32_t>(getTaskStackID(stack) + 1) : 0;
}

void abortActorTask(Actor* actor) {
    if (TaskStack* s = actorTaskStack(actor)) {
        // The task is ended before its stack is given up, since deleting the stack alone would
        // leave the task in the pool.
        s->abortTask();
        deleteTaskStack(s);
    }
    actor->curTask = 0;
}

// The stack must have no bottom task yet. A task that works for another stack is ignored.
void TaskStack::setTask(Task* task) {
    VERIFY_TEXT(stackBottomID == NoTask, "stackBottomID == NoTask");
    if (task->stack == this)
        stackBottomID = getTaskID(task);
}

// The bottom id is not cleared, so the stack must be deleted next, as abortActorTask does.
void TaskStack::abortTask() {
    if (stackBottomID != NoTask)
        endTask(getTaskAddress(stackBottomID));
}

TaskResult TaskStack::update() {
    // An empty stack counts as failed, so the caller drops it and the actor can get a new one.
    if (stackBottomID == NoTask)
        return taskFailed;
    Task* t = getTaskAddress(stackBottomID);
    TaskResult result = taskNotDone;
    // With a rate of 5, four updates pass without evaluation and the fifth evaluates, then the
    // count returns to 5. If the evaluation ends the task, neither the reset nor the task's update
    // happens.
    if (--evalCount == 0) {
        result = t->evaluate();
        if (result == taskNotDone)
            evalCount = evalRate;
    }
    if (result == taskNotDone)
        result = t->update();
    // A task may report its end while it still holds a sub-task (a patrol
    // whose route is gone, walking to its waypoint): the sub-task goes too.
    if (result != taskNotDone) {
        // The id is cleared right after, because the slot is free and may be taken by another
        // task.
        endTask(t);
        stackBottomID = NoTask;
    }
    return result;
}

void updateActorTasks() {
    if (actorTasksPaused)
        return;
    // From here deleteTaskStack only marks stacks, so the current one keeps its place in the list
    // and next(id) stays valid.
    stackList.lazyDelete = 1;
    for (int16_t id = stackList.pool.first(); id != SlotPool<numTaskStacks>::kNone;
         id = stackList.pool.next(id)) {
        TaskStack* s = &stackList.stacks[id];
        // An update earlier in this walk may have deleted this stack.
        if (s->deleted)
            continue;
        VERIFY_TEXT(s->actor != nullptr, "a != NULL");
        // The stack is passed over whole, so its evaluation count does not run down either.
        if (s->actor->actionCounter != 0)
            continue;
        const TaskResult result = s->update();
        // The handler deletes the stack, which at this point only marks it.
        if (result != taskNotDone)
            actorHandleTaskCompletion(s->actor, result);
    }
    stackList.lazyDelete = 0;
    while (TaskStack* s = stackList.deferred) {
        // The link is read before the release, after which the slot may be reused.
        stackList.deferred = s->nextDeferred;
        s->nextDeferred = nullptr;
        releaseStack(getTaskStackID(s));
    }
}

void pauseActorTasks() {
    actorTasksPaused = 1;
}
void resumeActorTasks() {
    actorTasksPaused = 0;
}

void initTaskStacks() {
    resetTaskStacks();
}

// An actor still in the store lets go of its stack.
void cleanupTaskStacks() {
    // Slots are released at once below, which would pull them from under a running update.
    VERIFY_TEXT(!stackList.lazyDelete, "!lazyDelete");
    // The address range of the actor store. A stack's actor is compared with it by address alone
    // before anything is read through the pointer.
    const auto* first = reinterpret_cast<const uint8_t*>(actorAt(0));
    const auto* end = reinterpret_cast<const uint8_t*>(actorAt(actorCount));
    // Takes the head again each time, because releasing a slot removes it from the list being
    // walked.
    while (stackList.pool.first() != SlotPool<numTaskStacks>::kNone) {
        const int16_t id = stackList.pool.first();
        Actor* a = stackList.stacks[id].actor;
        const auto* at = reinterpret_cast<const uint8_t*>(a);
        // The handle is cleared only if it still names this stack: for slot 3, only if curTask is
        // 4.
        if (actorList && at >= first && at < end && a->curTask == static_cast<uint32_t>(id + 1))
            a->curTask = 0;
        releaseStack(id);
    }
}
