// Fuzzes the reader of the PLT resource: map 0's PLT is the fuzzed bytes.
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileResource(tileResId('P', 'L', 'T', 0), data, size);
    return 0;
}
