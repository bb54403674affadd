// Fuzzes the reader of the motion chunk, and what follows a load: a MOTN
// chunk of arbitrary bytes must load or fail with the reader's error, and
// the tasks it leaves must answer their queries, save again and end without
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/fuzzstores.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    makeFuzzStores();
    initMotionTasks();
    FuzzSave().chunk("MOTN", data, size).write(kFileName);
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize)) {
            loadMotionTasks(reader);
            for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t)) {
                t->framesUntilStrike();
                t->blockingObject(actorAt(0));
                t->getTether();
            }
            SaveGameWriter writer(1, "again");
            saveMotionTasks(writer);
        }
    } catch (const SaveGameReadError&) {
    } catch (const SaveGameWriteError&) {
    } catch (const EngineError&) {
    }
    cleanupMotionTasks();
    return 0;
}
