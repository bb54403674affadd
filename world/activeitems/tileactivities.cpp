// The pool of tile activity tasks, their per-step update and their TACT
// chunk: a count, then each running task's item id and activity type. The
// target of a move and the waiting thread are not kept: a loaded game's
// threads wait on nothing.
#include <cstddef>

#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "script/threads.h"
#include "world/activeitems/tileactivity.h"
#include "world/worldstate.h"

namespace {

struct TileActivityTaskList {
    LinkedList running;
    LinkedList free;
    TileActivityTask array[kTileActivityTaskCount];
};

TileActivityTaskList taskList;

constexpr uint32_t kSavedTaskSize = 3;

TileActivityTask* taskOf(ListNode* link) {
    return link != nullptr && link->next != nullptr
               ? reinterpret_cast<TileActivityTask*>(reinterpret_cast<char*>(link) -
                                                     offsetof(TileActivityTask, link))
               : nullptr;
}

TileActivityTask* firstRunning() {
    return taskOf(taskList.running.head);
}

TileActivityTask* nextRunning(TileActivityTask* task) {
    return taskOf(task->link.next);
}

void freeAll() {
    taskList.running.clear();
    taskList.free.clear();
    for (TileActivityTask& task : taskList.array)
        taskList.free.addTail(&task.link);
}

// One step of the task's item toward the end of its activity; false when it
// is there.
bool advance(TileActivityTask& task) {
    const uint8_t state = task.tai->getState();
    switch (task.activityType) {
        case TileActivityTask::activityTypeOpen:
            if (state >= 3)
                return false;
            task.tai->setState(uint8_t(state + 1));
            return true;
        case TileActivityTask::activityTypeClose:
            if (state == 0)
                return false;
            task.tai->setState(uint8_t(state - 1));
            return true;
        case TileActivityTask::activityTypeScript:
            if (state == task.targetState)
                return false;
            task.tai->setState(uint8_t(state < task.targetState ? state + 1 : state - 1));
            return true;
        default:
            return false;
    }
}

}  // namespace

TileActivityTask* TileActivityTask::find(ActiveItem* item) {
    for (TileActivityTask* task = firstRunning(); task; task = nextRunning(task))
        if (task->tai == item)
            return task;
    return nullptr;
}

TileActivityTask* TileActivityTask::findOrNew(ActiveItem* item) {
    TileActivityTask* task = find(item);
    if (!task) {
        task = taskOf(taskList.free.removeHead());
        if (!task)
            return nullptr;
        task->activityType = activityTypeNone;
        task->targetState = 0;
        task->tai = item;
        task->activateThread = -1;
        taskList.running.addTail(&task->link);
    }
    wakeThread(task->activateThread);
    task->activateThread = -1;
    return task;
}

void TileActivityTask::remove(TileActivityTask* task) {
    ListNode::remove(&task->link);
    taskList.free.addTail(&task->link);
}

void TileActivityTask::openTAG(ActiveItem* item) {
    if (TileActivityTask* task = findOrNew(item))
        task->activityType = activityTypeOpen;
}

void TileActivityTask::closeTAG(ActiveItem* item) {
    if (TileActivityTask* task = findOrNew(item))
        task->activityType = activityTypeClose;
}

void TileActivityTask::moveToState(ActiveItem* item, uint8_t state, int16_t thread) {
    TileActivityTask* task = findOrNew(item);
    if (!task) {
        wakeThread(thread);
        return;
    }
    task->activityType = activityTypeScript;
    task->targetState = state;
    task->activateThread = thread;
}

bool TileActivityTask::setWaitingThread(ActiveItem* item, int16_t thread) {
    TileActivityTask* task = find(item);
    if (!task)
        return false;
    wakeThread(task->activateThread);
    task->activateThread = thread;
    return true;
}

void updateTileActivityTasks() {
    TileActivityTask* next = nullptr;
    for (TileActivityTask* task = firstRunning(); task; task = next) {
        next = nextRunning(task);
        if (advance(*task))
            continue;
        wakeThread(task->activateThread);
        TileActivityTask::remove(task);
    }
}

void initTileActivityTasks() {
    freeAll();
}

void cleanupTileActivityTasks() {
    while (TileActivityTask* task = firstRunning())
        TileActivityTask::remove(task);
}

namespace {

// A running task: its item's id and its activity type. Reading starts the
// activity on the item; one that is no instance is passed over here, and a
// load refuses it once the whole file is in.
void describeTask(ChunkIO& io, const TileActivityTask* task) {
    const ActiveItemID id =
        io.ref(FieldKind::ActiveItem, task ? task->tai->thisID() : NoActiveItem);
    const uint8_t type = io.value(task ? task->activityType : uint8_t(0));
    if (!io.reading())
        return;
    if (!isInstanceItem(id))
        return;
    if (TileActivityTask* started = TileActivityTask::findOrNew(ActiveItem::activeItemAddress(id)))
        started->activityType = type;
}

// The count, then the running tasks. A chunk read (of `size` bytes) must hold
// its count's entries exactly, which is checked before any is taken.
void describeTasks(ChunkIO& io, uint32_t size) {
    auto count = static_cast<int16_t>(taskList.running.count());
    io.field(count);
    io.require(size >= 2 && count >= 0 && size == 2 + kSavedTaskSize * uint32_t(count));
    TileActivityTask* task = io.reading() ? nullptr : firstRunning();
    for (int16_t i = 0; i < count; i++, task = task ? nextRunning(task) : nullptr)
        describeTask(io, task);
}

constexpr const char* kNoBuffer = "Unable to allocate tile activity task archive buffer";

}  // namespace

void saveTileActivityTasks(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("TACT"), kNoBuffer, [](ChunkIO& io) { describeTasks(io, 0); });
}

// An empty chunk holds no tasks.
void loadTileActivityTasks(SaveGameReader& saveGame) {
    freeAll();
    const uint32_t size = saveGame.getChunkSize();
    if (size == 0)
        return;
    loadChunk(saveGame, ArchiveBuffer::kAnySize, kNoBuffer,
              [&](ChunkIO& io) { describeTasks(io, size); });
}
