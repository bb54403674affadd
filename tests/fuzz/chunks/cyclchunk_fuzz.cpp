// Fuzzes the reader of the CYCL chunk over the sample maps after a new game.
#include "core/files/savefile.h"
#include "tests/fuzz/tilefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileChunk(chunkId("CYCL"), data, size);
    return 0;
}
