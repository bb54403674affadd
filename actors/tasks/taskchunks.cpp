// Task stacks and tasks in a saved game. TSTK: the count, then for each
// active stack in list order its id, bottom task id, actor, evaluation count
// and rate. TASK: the count, then for each active task in list order its id,
// its type and its archive, the stack id first. Ids are kept, so the stacks'
// bottom ids and the tasks' sub-task ids name the same slots after a load.
#include "actors/actorstate.h"
#include "actors/record/actor.h"
#include "actors/tasks/task.h"
#include "actors/tasks/taskrefs.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "task"

namespace {

constexpr int32_t kStackRecordSize = 10;

// Each stack's bottom is no task, or an active task working for that stack
// that no task owns as its sub-task.
bool stackBottomsAreSound() {
    for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id)) {
        TaskStack* s = getTaskStackAddress(id);
        if (s->stackBottomID == NoTask)
            continue;
        const Task* t = activeTask(s->stackBottomID);
        if (!t || t->stack != s || subTaskIsClaimed(s->stackBottomID))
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
    const int16_t count = [] {
        int16_t n = 0;
        for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id))
            n++;
        return n;
    }();
    ArchiveBuffer buffer(2 + kStackRecordSize * static_cast<uint32_t>(count),
                         "Unable to allocate task stack archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(static_cast<uint16_t>(count));
    for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id)) {
        const TaskStack* s = getTaskStackAddress(id);
        out.u16(static_cast<uint16_t>(id));
        out.u16(static_cast<uint16_t>(s->stackBottomID));
        out.u16(s->actor->thisID());
        out.u16(static_cast<uint16_t>(s->evalCount));
        out.u16(static_cast<uint16_t>(s->evalRate));
    }
    buffer.put(writer, chunkId("TSTK"), out);
}

// Each stack names an actor that holds no other stack, and a bottom id in
// the task pool's range; the tasks are checked against it when they load.
void loadTaskStacks(SaveGameReader& reader) {
    resetTaskStacks();
    if (reader.getChunkSize() == 0)
        return;
    ArchiveBuffer buffer(reader, ArchiveBuffer::kAnySize,
                         "Unable to allocate task stack archive buffer");
    ByteReader in = buffer.reader();
    const int16_t count = in.s16();
    if (!in.ok() || count < 0 || count > numTaskStacks ||
        in.remaining() != static_cast<std::size_t>(count) * kStackRecordSize)
        badSavedChunk();
    try {
        for (int16_t i = 0; i < count; i++) {
            const int16_t id = in.s16();
            if (id < 0 || id >= numTaskStacks || taskStackIsActive(id))
                badSavedChunk();
            TaskStack* s = newTaskStack(id);
            s->stackBottomID = in.s16();
            Actor* a = actorAddress(in.u16());
            s->evalCount = in.s16();
            s->evalRate = in.s16();
            if (!a || a->curTask != 0 || s->stackBottomID < NoTask || s->stackBottomID >= numTasks)
                badSavedChunk();
            s->actor = a;
            setActorTaskStack(a, s);
        }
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
    uint32_t size = 2;
    int16_t count = 0;
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
        size += static_cast<uint32_t>(getTaskAddress(id)->archiveSize()) + 4;
        count++;
    }
    ArchiveBuffer buffer(size, "Unable to allocate task archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(static_cast<uint16_t>(count));
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
        const Task* t = getTaskAddress(id);
        out.u16(static_cast<uint16_t>(id));
        out.u16(static_cast<uint16_t>(t->getType()));
        t->writeArchive(out);
    }
    VERIFY_TEXT(out.written() == size,
                "(uint8 *)bufferPtr - (uint8 *)archiveBuffer == archiveBufSize");
    buffer.put(writer, chunkId("TASK"), out);
}

// A record of a type that is not built, a slot taken twice, a stack, object
// or sub-task id that names nothing, a sub-task of a type its owner does not
// make or of two owners, or a stack whose bottom is not its task fails the
// load.
void loadTasks(SaveGameReader& reader) {
    if (reader.getChunkSize() == 0) {
        initTasks();
        return;
    }
    dropActiveTasks();
    resetTasks();
    ArchiveBuffer buffer(reader, ArchiveBuffer::kAnySize, "Unable to allocate task archive buffer");
    ByteReader in = buffer.reader();
    const int16_t count = in.s16();
    if (!in.ok() || count < 0 || count > numTasks)
        badSavedChunk();
    try {
        for (int16_t i = 0; i < count; i++) {
            const int16_t id = in.s16();
            const int16_t type = in.s16();
            if (!in.ok() || id < 0 || id >= numTasks || activeTask(id) || type < 0 ||
                type >= kTaskTypeCount)
                badSavedChunk();
            const TaskLoader load = taskLoader(type);
            if (!load)
                badSavedChunk();
            load(id, in);
            if (!in.ok())
                badSavedChunk();
        }
        if (in.remaining() != 0)
            badSavedChunk();
        forgetSubTaskClaims();
        for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id)) {
            if (!getTaskAddress(id)->fixup())
                badSavedChunk();
        }
        if (!stackBottomsAreSound())
            badSavedChunk();
    } catch (...) {
        initTasks();
        throw;
    }
}
