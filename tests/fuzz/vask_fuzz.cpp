// Fuzzes the load of saved threads: each input is the data of a VASK chunk,
// read over a small script program. A load either fails with the saved-game
// read error or gives threads that the scheduler can run: they finish, wait,
// abort or end with an engine error, never crash or touch memory outside
// their blocks. What is fuzzed is the saved state of a thread (its place in
// the code, its stack, frame and flags), not the interpreter: the program is
// the fixed 19 bytes of vaskprogram.h, straight code without jumps, so a
// restored thread runs at most those few instructions. The interpreter's
// own target is script_fuzz.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/resources/resources.h"
#include "script/scriptstate.h"
#include "script/threads.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tests/fuzz/vaskprogram.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr int16_t kSlot = 7;
constexpr int kPasses = 8;

constexpr const char* kRan = "a loaded thread that the scheduler ran to its end";
const FuzzPromises promises{kRan};

// Whether a thread returned from its outermost function in the last pass;
// the next pass frees it.
bool aThreadFinished() {
    for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t))
        if ((t->flags & (kThreadFinished | kThreadAborted)) == kThreadFinished)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    static ToolHeap heap{4u << 20};
    static const bool written = (writeVaskProgram("SCRIPTS.HRS"), true);
    (void)written;
    std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    {
        SaveGameWriter writer(kSlot, "fuzz");
        writer.putChunk(chunkId("VASK"), data, static_cast<uint32_t>(size));
        writer.commit();
    }
    auto file = std::make_unique<ResourceFile>("SCRIPTS.HRS", ".\\", "fuzz");
    scriptResFile = file.get();
    try {
        initScripts();
        SaveGameReader reader(kSlot);
        uint32_t id = 0, chunkSize = 0;
        if (reader.seekFirstChunk(id, chunkSize)) {
            loadThreads(reader);
        }
        for (int pass = 0; pass < kPasses; ++pass) {
            for (Thread* t = firstActiveThread(); t != nullptr; t = nextActiveThread(t)) {
                t->flags &= static_cast<uint16_t>(~kThreadKeepRunning);
                wakeThread(threadID(t));
            }
            runThreads();
            if (aThreadFinished())
                fuzzReached(kRan);
        }
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    termScripts();
    file.reset();
    scriptResFile = nullptr;
    return 0;
}
