// Fuzzes the reader of the MAP resource: map 0's MAP is the fuzzed bytes.
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileResource(tileResId('M', 'A', 'P', 0), data, size);
    return 0;
}
