// Fuzzes the saved-game reader with arbitrary files: the header, the chunk
// framing, partial reads and the clock and calendar chunk readers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void readChunks(SaveGameReader& reader) {
    uint32_t id, size;
    for (bool more = reader.seekFirstChunk(id, size); more; more = reader.seekNextChunk(id, size)) {
        if (id == chunkId("TIME")) {
            readClockChunk(reader);
        } else if (id == chunkId("CALE")) {
            readCalenderChunk(reader);
        } else {
            // Read part of the chunk, in two steps, asking for more than is
            // left, so that the skip to the next chunk starts mid-chunk.
            uint8_t buffer[64];
            reader.read(buffer, size / 2 < sizeof buffer ? size / 2 : sizeof buffer);
            reader.read(buffer, sizeof buffer);
        }
    }
}

constexpr const char* kRead = "a saved game's chunks read";
const FuzzPromises promises{kRead};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (std::FILE* file = std::fopen(kFileName, "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        SaveGameReader reader{std::string(kFileName)};
        reader.description();
        readChunks(reader);
        fuzzReached(kRead);
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    return 0;
}
