// The task pool: 64 slots of storage for task objects, taken by the tasks'
// own `new` and given back at once by their `delete`.
#include <new>

#include "actors/record/slotpool.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"
#include "core/files/chunkio.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "task"

namespace {

// The storage sits at offset 0, so a task's address is also its slot's address; slotOf relies on
// that.
struct alignas(16) TaskSlot {
    uint8_t storage[Task::kSlotSize];
};

// The pool keeps track of the ids and the array holds the bytes; one id indexes both.
struct TaskList {
    SlotPool<numTasks> pool;
    TaskSlot slots[numTasks];
};
TaskList taskList;

// Subtracting slot pointers gives the index directly, so a pointer to the third slot yields 2.
// Only the address is used, which is why it still works after the task's destructor has run.
int16_t slotOf(const void* p) {
    const auto id = static_cast<int16_t>(static_cast<const TaskSlot*>(p) - taskList.slots);
    VERIFY_TEXT(id >= 0 && id < numTasks, "id >= 0 && id < numTasks");
    return id;
}

}  // namespace

// Being noexcept, a null return makes the whole new expression null without running the
// constructor. Callers must therefore expect null when the pool is full.
void* Task::operator new(std::size_t size) noexcept {
    VERIFY_TEXT(size <= kSlotSize, "sz <= sizeof( Task storage )");
    const int16_t id = taskList.pool.take();
    return id == SlotPool<numTasks>::kNone ? nullptr : taskList.slots[id].storage;
}

// Used by the loaders to put a task back under its saved id. The caller must know that the slot is
// free; describeTask checks it first.
void* Task::operator new(std::size_t size, int16_t id) noexcept {
    VERIFY_TEXT(size <= kSlotSize, "sz <= sizeof( Task storage )");
    VERIFY_TEXT(id >= 0 && id < numTasks, "id >= 0 && id < elementsof( array )");
    taskList.pool.take(id);
    return taskList.slots[id].storage;
}

void Task::operator delete(void* p) {
    if (p)
        taskList.pool.release(slotOf(p));
}

// The counterpart of the new that takes an id; the language calls it if a constructor throws, so
// that the slot is given back.
void Task::operator delete(void* p, int16_t) {
    operator delete(p);
}

// Second step of a load: turns the id that describe read into a pointer. The stacks must be loaded
// by then, and false makes loadTasks fail the load.
bool Task::fixup() {
    if (stackID_ < 0 || stackID_ >= numTaskStacks || !taskStackIsActive(stackID_))
        return false;
    stack = getTaskStackAddress(stackID_);
    return true;
}

// While a record is being read, stack is not set until fixup, so the owner is found through the
// stack id instead.
ObjectID Task::placeOwner() const {
    const TaskStack* s = stack;
    if (!s && stackID_ >= 0 && stackID_ < numTaskStacks && taskStackIsActive(stackID_))
        s = getTaskStackAddress(stackID_);
    return s && s->actor ? s->actor->thisID() : Nothing;
}

// Writing refreshes the id from the pointer first; reading sets only the id.
void Task::describe(ChunkIO& io) {
    if (!io.reading())
        stackID_ = getTaskStackID(stack);
    stackID_ = io.ref(FieldKind::TaskStackSlot, stackID_);
}

// Aborting comes first, while the task can still end its walk and sub-tasks. The slot is free
// afterwards, so the caller must drop any id it holds.
void endTask(Task* task) {
    task->abortTask();
    delete task;
}

int16_t getTaskID(const Task* task) {
    return slotOf(task);
}

// Checks the range but not whether the slot is in use; activeTask does both.
Task* getTaskAddress(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < numTasks, "id >= 0 && id < numTasks");
    return std::launder(reinterpret_cast<Task*>(taskList.slots[id].storage));
}

Task* activeTask(int16_t id) {
    return id >= 0 && id < numTasks && taskList.pool.isActive(id) ? getTaskAddress(id) : nullptr;
}

// Runs no destructors, so loadTasks and initTasks delete the active tasks before calling it.
void resetTasks() {
    taskList.pool.reset();
}
int16_t firstTaskID() {
    return taskList.pool.first();
}
int16_t nextTaskID(int16_t id) {
    return taskList.pool.next(id);
}
