// Task stacks and tasks in a saved game. TSTK: the count, then for each
// active stack in list order its id, bottom task id, actor, evaluation count
// and rate. TASK: the count, then for each active task in list order its id,
// its type and its archive, the stack id first. Ids are kept, so the stacks'
// bottom ids and the tasks' sub-task ids name the same slots after a load.
#include "actors/actorstate.h"
#include "actors/record/actor.h"
#include "actors/tasks/task.h"
#include "actors/tasks/taskrefs.h"
#include "core/files/archive.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"

namespace {

// A walk of a pool's active slots in list order; NoTask ends it.
using SlotWalk = int16_t (*)(int16_t id);

// A pool's slots: the count (at most `limit`), then each slot's id, of
// `kind`, and record. Writing walks the active slots from `first`; reading
// hands each id read to `record`, which checks it.
template <class Record>
void describeSlots(ChunkIO& io, FieldKind kind, int16_t limit, int16_t first, SlotWalk next,
                   Record record) {
    int16_t count = 0;
    if (!io.reading()) {
        for (int16_t id = first; id != NoTask; id = next(id))
            count++;
    }
    io.field(count);
    io.require(count >= 0 && count <= limit);
    for (int16_t i = 0, id = io.reading() ? NoTask : first; i < count; i++) {
        record(io.ref(kind, id));
        if (!io.reading())
            id = next(id);
    }
}

// A stack's record: its bottom task id, actor, evaluation count and rate.
// Reading takes the slot, which must be free; the actor, one in play, must
// hold no other stack, and the bottom id lie in the task pool's range. In
// the normal mode a stack is the actor's assignment's: the game drops it
// with the assignment or a change of mode, and the update and the end of
// its task both rely on the assignment.
void describeStack(ChunkIO& io, int16_t id) {
    if (io.reading()) {
        io.require(id >= 0 && id < numTaskStacks && !taskStackIsActive(id));
        newTaskStack(id);
    }
    TaskStack* s = getTaskStackAddress(id);
    s->stackBottomID = io.ref(FieldKind::TaskSlot, s->stackBottomID, NoTask);
    const ObjectID actor =
        io.ref(FieldKind::ActorInPlay, io.reading() ? Nothing : s->actor->thisID());
    io.field(s->evalCount);
    io.field(s->evalRate);
    if (io.reading()) {
        Actor* a = actorAddress(actor);
        io.require(a && a->curTask == 0 && s->stackBottomID >= NoTask &&
                   s->stackBottomID < numTasks &&
                   (a->mode != modeNormal || a->getAssignment() != nullptr));
        s->actor = a;
        setActorTaskStack(a, s);
    }
}

// A task's record: its type, then its own fields. Reading makes a blank task
// of the type in the slot, which must be free.
void describeTask(ChunkIO& io, int16_t id) {
    int16_t type = io.reading() ? int16_t{0} : getTaskAddress(id)->getType();
    io.field(type);
    if (io.reading()) {
        io.require(io.ok() && id >= 0 && id < numTasks && !activeTask(id) && type >= 0 &&
                   type < kTaskTypeCount && taskLoader(type));
        taskLoader(type)(id);
    }
    getTaskAddress(id)->describe(io);
    io.require(io.ok());
}

void describeTaskStacks(ChunkIO& io) {
    describeSlots(io, FieldKind::TaskStackSlot, numTaskStacks, firstTaskStackID(), nextTaskStackID,
                  [&](int16_t id) { describeStack(io, id); });
}

void describeTasks(ChunkIO& io) {
    describeSlots(io, FieldKind::TaskSlot, numTasks, firstTaskID(), nextTaskID,
                  [&](int16_t id) { describeTask(io, id); });
}

// Each stack's bottom is no task, or an active task working for that stack
// that no task owns as its sub-task.
bool stackBottomsAreSound() {
    for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id)) {
        TaskStack* s = getTaskStackAddress(id);
        if (s->stackBottomID == NoTask)
            continue;
        const Task* t = activeTask(s->stackBottomID);
        if (!t || t->stack != s || subTaskKeeper(s->stackBottomID))
            return false;
    }
    return true;
}

// Each task is owned once: kept by one task of its own stack as its sub-task
// or at the bottom of its own stack. A task that nothing owns would never be
// updated, nor deleted with its stack; one kept by a task of another stack
// would be saved as that stack's and read back as its own.
bool tasksAreOwned() {
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
        const TaskStack* stack = getTaskAddress(id)->stack;
        const TaskStack* keeper = subTaskKeeper(id);
        if (keeper ? keeper != stack : stack->stackBottomID != id)
            return false;
    }
    return true;
}

void dropActiveTasks() {
    for (int16_t id = firstTaskID(); id != NoTask; id = firstTaskID())
        delete getTaskAddress(id);
}

}  // namespace

void saveTaskStacks(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("TSTK"), "Unable to allocate task stack archive buffer",
              describeTaskStacks);
}

void loadTaskStacks(SaveGameReader& reader) {
    resetTaskStacks();
    if (reader.getChunkSize() == 0)
        return;
    try {
        loadChunk(reader, ArchiveBuffer::kAnySize, "Unable to allocate task stack archive buffer",
                  describeTaskStacks);
    } catch (...) {
        cleanupTaskStacks();
        throw;
    }
}

void initTasks() {
    dropActiveTasks();
    resetTasks();
    // Stacks read without their tasks keep no bottom task.
    for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id))
        getTaskStackAddress(id)->stackBottomID = NoTask;
}

void cleanupTasks() {
    dropActiveTasks();
}

void saveTasks(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("TASK"), "Unable to allocate task archive buffer", describeTasks);
}

// A record of a type that is not built, a slot taken twice, a stack, object
// or sub-task id that names nothing, a sub-task of a type its owner does not
// make or of two owners, a stack whose bottom is not its task, or a task
// that nothing owns fails the load.
void loadTasks(SaveGameReader& reader) {
    if (reader.getChunkSize() == 0) {
        initTasks();
        return;
    }
    dropActiveTasks();
    resetTasks();
    try {
        loadChunk(reader, ArchiveBuffer::kAnySize, "Unable to allocate task archive buffer",
                  describeTasks);
        forgetSubTaskClaims();
        for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
            if (!getTaskAddress(id)->fixup())
                badSavedChunk();
        }
        if (!stackBottomsAreSound() || !tasksAreOwned())
            badSavedChunk();
    } catch (...) {
        initTasks();
        throw;
    }
}
