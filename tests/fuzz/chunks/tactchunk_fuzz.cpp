// Fuzzes the reader of the TACT chunk over the sample maps after a new game,
// and runs the activities it loads to their ends.
#include "core/files/savefile.h"
#include "tests/fuzz/tilefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileChunk(chunkId("TACT"), data, size);
    return 0;
}
