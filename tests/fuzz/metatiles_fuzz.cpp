// Fuzzes the reader of the MET resource: map 0's MET is the fuzzed bytes.
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileResource(tileResId('M', 'E', 'T', 0), data, size);
    return 0;
}
