// Fuzzes the readers of the timer and region chunks, and what follows a load:
// a TIMR or AREG chunk of arbitrary bytes must load or fail with the reader's
// error, and the timers and regions it leaves must serve and update without
// crash or hang. The first byte picks the chunk.
#include <cstddef>
#include <cstdint>

#include "objects/store/objectstate.h"
#include "objects/updates/timers.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/fuzzstores.h"
#include "tests/fuzz/scratch.h"

namespace {

void noAction(GameObject*, int16_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    makeFuzzStores();
    if (size < 1)
        return 0;
    const bool timers = (data[0] & 1) == 0;
    // Every sector counted once for each region, so a loaded region may
    // lower what it covers.
    for (int16_t i = 0; i < kFuzzSectors * kFuzzSectors; i++)
        worldList[0].sectorArray()[i].activationCount = 3;
    loadFuzzSave(FuzzSave().chunk(timers ? "TIMR" : "AREG", data + 1, size - 1),
                 [timers](SaveGameReader& reader) {
                     if (timers) {
                         readTimersChunk(reader);
                         countFuzzRecords(size_t(timerListCount() + timerCount()));
                         serveExpiredTimers(noAction);
                     } else {
                         // The regions are a table of a fixed size.
                         loadActiveRegions(reader);
                         countFuzzRecords(1);
                         updateActiveRegions();
                     }
                 });
    cleanupTimers();
    initActiveRegions();
    return 0;
}
