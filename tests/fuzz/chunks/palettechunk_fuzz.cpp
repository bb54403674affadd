// Fuzzes the reader of the palette chunk, and the fade a load leaves: a PALE
// chunk of arbitrary bytes must load or fail with the reader's error, and a
// fade of whatever start and duration it holds must step to its end on the
// game clock without a fault.
#include <cstddef>
#include <cstdint>

#include "core/time/gameclock.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "world/display/vpal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    initPaletteState();
    if (loadFuzzSave(FuzzSave().chunk("PALE", data, size), loadPaletteState))
        countFuzzRecords(1);
    // The clock at the start, inside the fade, at its end and far past it.
    const uint32_t start = uint32_t(fadeStart);
    for (uint32_t later : {0u, uint32_t(fadeDuration) / 2, uint32_t(fadeDuration), 0x7FFFFFFFu}) {
        gameTime = start + later;
        fadeStep();
    }
    return 0;
}
