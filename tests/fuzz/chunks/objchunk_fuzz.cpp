// Fuzzes the readers of the world and object chunks: a saved game whose
// WRLD and OBJS chunks are arbitrary must load or give a read error, never
// crash or hang. The first two bytes split the input into the two chunks.
#include <cstddef>
#include <cstdint>

#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

// Three prototypes for the records to name, made once.
void makePrototypes() {
    static ToolHeap heap{16u << 20};
    if (objectProtos)
        return;
    objectProtos = static_cast<uint8_t*>(RMemAllocPtr(3 * kObjectProtoEntrySize, nullptr, "fuzz"));
    for (int i = 0; i < 3; i++) {
        ProtoRecord record{};
        record.classNumber = static_cast<int16_t>(i == 1 ? 21 : 0);
        constructProto(objectProtos + i * kObjectProtoEntrySize, record);
    }
    objectProtoCount = 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startFuzzInput();
    makePrototypes();
    if (size < 2)
        return 0;
    size_t split = (data[0] | data[1] << 8) % (size - 1);
    worldCount = 2;
    FuzzSave save;
    save.chunk("WRLD", data + 2, split).chunk("OBJS", data + 2 + split, size - 2 - split);
    loadFuzzSave(save, [](SaveGameReader& reader) {
        loadWorlds(reader);
        uint32_t id, chunkSize;
        if (reader.seekNextChunk(id, chunkSize))
            loadObjects(reader);
    });
    cleanupObjects();
    cleanupWorlds();
    return 0;
}
