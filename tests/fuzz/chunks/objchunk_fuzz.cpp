// Fuzzes the readers of the world and object chunks: a saved game whose
// WRLD and OBJS chunks are arbitrary must load or give a read error, never
// crash or hang. The first two bytes split the input into the two chunks.
// The chunks are read over a new game of the demo world, whose prototypes,
// actors and worlds the records name; its own worlds and objects are
// dropped.
#include <cstddef>
#include <cstdint>

#include "game/saveload.h"
#include "objects/store/objectstate.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzsave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startDemoNewGame();
    cleanupObjects();
    cleanupWorlds();
    if (size < 2)
        return 0;
    size_t split = (data[0] | data[1] << 8) % (size - 1);
    FuzzSave save;
    save.chunk("WRLD", data + 2, split).chunk("OBJS", data + 2 + split, size - 2 - split);
    loadFuzzSave(save, [](SaveGameReader& reader) {
        loadWorlds(reader);
        uint32_t id, chunkSize;
        if (reader.seekNextChunk(id, chunkSize))
            loadObjects(reader);
        countFuzzRecords(size_t(worldCount + objectCount));
    });
    return 0;
}
