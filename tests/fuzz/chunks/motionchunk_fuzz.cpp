// Fuzzes the reader of the motion chunk, and what follows a load: a MOTN
// chunk of arbitrary bytes must load or fail with the reader's error, and
// the tasks it leaves must answer their queries, save again and end without
// crash.
#include <cstddef>
#include <cstdint>

#include "actors/record/actor.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/fuzzstores.h"
#include "tests/fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    makeFuzzStores();
    initMotionTasks();
    loadFuzzSave(FuzzSave().chunk("MOTN", data, size), [](SaveGameReader& reader) {
        loadMotionTasks(reader);
        for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t)) {
            t->framesUntilStrike();
            t->blockingObject(actorAt(0));
            t->getTether();
            countFuzzRecords(1);
        }
        try {
            SaveGameWriter writer(1, "again");
            saveMotionTasks(writer);
        } catch (const SaveGameWriteError&) {
        }
    });
    cleanupMotionTasks();
    return 0;
}
