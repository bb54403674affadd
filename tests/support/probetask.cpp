/*
 * Describes a task's fields, the base's first, and sizes a record by running that same description
 * through a counter.
 */
#include "tests/support/probetask.h"

#include "core/files/chunkio.h"

void ProbeTask::describe(ChunkIO& io) {
    Task::describe(io);
    io.field(value);
    io.field(subTaskID);
}

uint32_t recordSize(Task* task) {
    ChunkSizer sizer;
    task->describe(sizer);
    return sizer.size();
}
