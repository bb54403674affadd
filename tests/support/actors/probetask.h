// A task for tests of the task pools: it counts its evaluations and updates,
// answers with the results it is given, may own a sub-task by id, and saves
// a value and the sub-task id behind the base archive. Plugged in as the
// loader of one type while a test runs.
#pragma once

#include <cstdint>

#include "actors/tasks/task.h"
#include "actors/tasks/taskrefs.h"
#include "core/files/chunkio.h"

class ProbeTask : public Task {
public:
    static constexpr int16_t kType = wanderTask;
    static inline int evaluations = 0;
    static inline int updates = 0;
    static inline int aborts = 0;
    // Called at each update, before the result is given.
    static inline void (*onUpdate)(ProbeTask* task) = nullptr;
    static inline TaskLoader replaced = nullptr;

    ProbeTask(TaskStack* s, int16_t v, int16_t sub = NoTask) : Task(s), value(v), subTaskID(sub) {}
    explicit ProbeTask(FromArchive f) : Task(f), value(0), subTaskID(NoTask) {}

    static Task* load(int16_t id) { return new (id) ProbeTask(fromArchive); }
    // Plugs the loader in, in place of the type's own, and the counts and
    // hook to their start; unplugging gives the type its loader back.
    static void plugIn() {
        if (taskLoader(kType) != load)
            replaced = taskLoader(kType);
        taskLoader(kType) = load;
        evaluations = updates = aborts = 0;
        onUpdate = nullptr;
    }
    static void unplug() {
        taskLoader(kType) = replaced;
        onUpdate = nullptr;
    }

    bool fixup() override { return Task::fixup() && claimSubTask(stack, subTaskID, {kType}); }
    void describe(ChunkIO& io) override {
        Task::describe(io);
        io.field(value);
        io.field(subTaskID);
    }
    int16_t getType() const override { return kType; }
    void abortTask() override { aborts++; }
    TaskResult evaluate() override {
        evaluations++;
        return evalResult;
    }
    TaskResult update() override {
        updates++;
        if (onUpdate)
            onUpdate(this);
        return updateResult;
    }
    bool operator==(const Task& other) const override {
        return other.getType() == kType && static_cast<const ProbeTask&>(other).value == value;
    }

    int16_t value;
    int16_t subTaskID;
    TaskResult evalResult = taskNotDone;
    TaskResult updateResult = taskNotDone;
};

// The bytes of a task's record, as its description counts them.
inline uint32_t recordSize(Task* task) {
    ChunkSizer sizer;
    task->describe(sizer);
    return sizer.size();
}
