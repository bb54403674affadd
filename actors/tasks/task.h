// Task stacks and tasks: what an actor pursues. An actor with a goal owns
// one task stack, which names its bottom task; a task may own sub-tasks that
// it makes, drives and deletes itself. Stacks and tasks come from two fixed
// pools, 32 stacks and 64 tasks, and are named by their slot index, which a
// saved game keeps. The actor holds its stack in `curTask` as id + 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "actors/record/actor.h"

class ChunkIO;

constexpr int16_t numTaskStacks = 32;
constexpr int16_t numTasks = 64;
constexpr int16_t NoTask = -1;
// The evaluation interval every creator of a stack gives it.
constexpr int16_t kTaskEvalRate = 10;

// What `evaluate` and `update` return; any non-zero result ends the task.
using TaskResult = int8_t;
constexpr TaskResult taskFailed = -1;
constexpr TaskResult taskNotDone = 0;
constexpr TaskResult taskSucceeded = 1;

class Task;

struct TaskStack {
    int16_t stackBottomID = NoTask;
    Actor* actor = nullptr;
    int16_t evalCount = 0;
    int16_t evalRate = 0;
    TaskStack* nextDeferred = nullptr;
    int16_t deleted = 0;

    // The bottom task; the stack must have none yet, and a task working for
    // another stack is ignored.
    void setTask(Task* task);
    // Ends the bottom task (`endTask`); `stackBottomID` is left for the
    // caller, who deletes the stack next.
    void abortTask();
    // One step: counts down to the next evaluation, evaluates or updates the
    // bottom task, and ends it (`endTask`) when it reports an end.
    TaskResult update();
};

// A new stack for `actor` at evaluation rate `rate`, or null when all are in
// use. Its deletion is deferred to the end of an update walk under way.
TaskStack* newTaskStack(Actor* actor, int16_t rate);
void deleteTaskStack(TaskStack* stack);
int16_t getTaskStackID(const TaskStack* stack);
TaskStack* getTaskStackAddress(int16_t id);

// Aborts and deletes the actor's task stack; none is left afterwards.
void abortActorTask(Actor* actor);
// The actor's stack, or null; the actor's stack set (null for none).
TaskStack* actorTaskStack(const Actor* actor);
void setActorTaskStack(Actor* actor, TaskStack* stack);

// The actor's task-completion handling, given the result of its stack's
// bottom task: drops the stack and, in the normal mode, tells the assignment.
void actorHandleTaskCompletion(Actor* actor, TaskResult result);

// Steps every ready actor's stack; a stack that ends goes to its actor's
// task-completion handling. Pausing is not counted: one resume undoes it.
void updateActorTasks();
void pauseActorTasks();
void resumeActorTasks();

// The task types, the type word of a task's saved record.
enum TaskType : int16_t {
    wanderTask,
    tetheredWanderTask,
    gotoLocationTask,
    gotoRegionTask,
    gotoObjectTask,
    gotoActorTask,
    goAwayFromObjectTask,
    goAwayFromActorTask,
    huntToBeNearLocationTask,
    huntToBeNearObjectTask,
    huntToPossessTask,
    huntToBeNearActorTask,
    huntToKillTask,
    huntActorWithObjectTask,
    bandTask,
    bandAndAvoidEnemiesTask,
    followPatrolRouteTask,
    attendTask,
    kTaskTypeCount
};

// The base of every task: the stack it works for, whose actor is the task's.
// Tasks live in the task pool's slots: `new` takes a slot (null when none is
// free), `delete` gives it back at once.
//
// A task's saved record is its `describe`: each class states its own fields
// after its base's. A task read back is made blank (`FromArchive`) and then
// filled by `describe`; `fixup` turns the ids it read into what they name.
struct FromArchive {};
inline constexpr FromArchive fromArchive{};

class Task {
public:
    // Every task class fits a slot.
    static constexpr std::size_t kSlotSize = 96;

    explicit Task(TaskStack* s) : stack(s) {}
    // The loader's form: the stack comes from the id that `describe` reads,
    // by `fixup`.
    explicit Task(FromArchive) : stack(nullptr) {}
    virtual ~Task() = default;

    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t size, int16_t id) noexcept;
    static void operator delete(void* p);
    static void operator delete(void* p, int16_t id);

    // After loading: the ids kept in the record turned into what they name;
    // false when one names nothing.
    virtual bool fixup();
    // The record, without the id and type words of the chunk: the stack id
    // first.
    virtual void describe(ChunkIO& io);
    virtual int16_t getType() const = 0;
    // Stops what the task started: motions, sub-tasks.
    virtual void abortTask() = 0;
    virtual TaskResult evaluate() = 0;
    virtual TaskResult update() = 0;
    virtual bool operator==(const Task& other) const = 0;
    // Lets go of a record that is being deleted: each id of it that the task
    // keeps becomes none, as when the task has lost it from sight.
    virtual void forget(ObjectID) {}

    Actor* actor() const { return stack->actor; }
    // The id of the actor in whose world the task's places lie: its stack's,
    // found from the stack id while a load has read only that; Nothing for
    // a stack that is not in use.
    ObjectID placeOwner() const;

    TaskStack* stack;

private:
    int16_t stackID_ = NoTask;
};

// The one way a task goes, whether it ended or its owner deletes it: what
// it started stops first (`abortTask`), its sub-tasks with it, so that no
// task of its stack outlives it; then its slot is given back.
void endTask(Task* task);

int16_t getTaskID(const Task* task);
Task* getTaskAddress(int16_t id);
// The active task in slot `id`, or null.
Task* activeTask(int16_t id);

// A task type's loader: makes a blank task of that type in the slot of `id`
// (with `new (id)`), for `describe` to fill. A type that is not built yet has
// no loader, and its records fail the load.
using TaskLoader = Task* (*)(int16_t id);
TaskLoader& taskLoader(int16_t type);

// For the saved-game chunks: both pools emptied; the stack of slot `id` taken
// whatever list holds it; a walk of the active stacks and tasks in list
// order (NoTask ends it).
void resetTaskStacks();
void resetTasks();
TaskStack* newTaskStack(int16_t id);
int16_t firstTaskStackID();
int16_t nextTaskStackID(int16_t id);
bool taskStackIsActive(int16_t id);
int16_t firstTaskID();
int16_t nextTaskID(int16_t id);
