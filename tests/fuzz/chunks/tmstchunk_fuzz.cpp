// Fuzzes the reader of the tile mode's chunk: a TMST chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// give a fight's age without a fault.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"
#include "world/view/combatstate.h"
#include "world/view/tilemode.h"
#include "world/worldstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    // The chunk is read through a staging block of the game heap.
    static ToolHeap heap{1u << 20};
    resetTileModeState();
    if (loadFuzzSave(FuzzSave().chunk("TMST", data, size), loadTileModeState))
        countFuzzRecords(1);
    (void)framesSinceLastFight();
    return 0;
}
