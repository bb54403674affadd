// Fuzzes the reader of the TAGS chunk over the sample maps after a new game.
#include "core/files/savefile.h"
#include "tests/fuzz/tilefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzTileChunk(chunkId("TAGS"), data, size);
    return 0;
}
