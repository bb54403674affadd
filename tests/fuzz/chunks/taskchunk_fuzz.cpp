// Fuzzes the readers of the task chunks: TSTK then TASK of arbitrary bytes,
// over a store of three actors, the second in the first's band, must load or
// give a read error, never crash or hang; what loads must save again and let
// every stack's task be aborted, each sub-task by its one owner. The actors
// stand in no world, so the tasks are not updated. The probe task of the
// tests stands in for the wander task. The first two bytes split the rest
// between the chunks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "actors/actorstate.h"
#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "actors/tasks/task.h"
#include "core/files/settings.h"
#include "tests/fuzz/fuzzprotos.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/actors/probetask.h"
#include "tools/lib/toolheap.h"

namespace {

// Three actor records, made once, actor 1 following actor 0 in a band, as a
// band task's actor must; each has a prototype, as every actor in play has
// (a hunt's abort asks its target's reach). Their task stacks are dropped
// after each input.
void makeActors() {
    static ToolHeap heap{16u << 20};
    if (actorList)
        return;
    makeActorPrototypes();
    actorCount = 3;
    actorList = static_cast<uint8_t*>(RMemAllocPtrClear(3 * kActorRecordSize, nullptr, "a"));
    for (int16_t i = 0; i < 3; i++) {
        auto* a = new (actorList + i * kActorRecordSize) GameObject();
        a->protoNum = i;
        static_cast<Actor*>(a)->mode = modeAttack;
    }
    resetBandList();
    if (!actorAt(0)->addFollower(actorAt(1)))
        std::abort();
    actorAt(1)->setLeader(actorAt(0));
    ProbeTask::plugIn();
}

// The task stacks and tasks in use.
size_t tasksHeld() {
    size_t held = 0;
    for (int16_t id = firstTaskStackID(); id != NoTask; id = nextTaskStackID(id))
        held++;
    for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id))
        held++;
    return held;
}

void saveAgain() {
    SaveGameWriter writer(2, "fuzz");
    saveTaskStacks(writer);
    saveTasks(writer);
    writer.commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    makeActors();
    if (size < 2)
        return 0;
    const size_t rest = size - 2;
    const size_t split = (data[0] | data[1] << 8) % (rest + 1);
    std::snprintf(settings.saves, sizeof settings.saves, "%s", ".\\");
    FuzzSave save;
    save.chunk("TSTK", data + 2, split).chunk("TASK", data + 2 + split, rest - split);
    loadFuzzSave(save, [](SaveGameReader& reader) {
        loadTaskStacks(reader);
        uint32_t id, chunkSize;
        if (reader.seekNextChunk(id, chunkSize))
            loadTasks(reader);
        countFuzzRecords(tasksHeld());
        saveAgain();
        for (int16_t i = 0; i < 3; i++)
            abortActorTask(actorAt(i));
    });
    cleanupTasks();
    cleanupTaskStacks();
    return 0;
}
