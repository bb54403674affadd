// Fuzzes the reader of the control panel's chunk: a UIST chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// name a view and a brother that the panel has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "screens/panel/controlpanel.h"
#include "screens/screenstate.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    // The chunk is read through a staging block of the game heap.
    static ToolHeap heap{1u << 20};
    initUIState();
    if (loadFuzzSave(FuzzSave().chunk("UIST", data, size), loadUIState))
        countFuzzRecords(1);
    if (indivViewActive < 0 || indivViewActive > 1 || indivBrother < 0 || indivBrother > 2)
        std::abort();
    return 0;
}
