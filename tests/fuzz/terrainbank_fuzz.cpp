// Fuzzes the reader of the terrain banks: bank 0 (TER) is the fuzzed bytes.
#include "tests/fuzz/tilefuzz.h"
#include "world/map/tileresources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileResource(tileResId('T', 'E', 'R', 0), data, size);
    return 0;
}
