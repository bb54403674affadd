// Fuzzes the readers of the actor chunks: an ACTR chunk alone, ACTR then
// BAND, or FACT, of arbitrary bytes, must load or give a read error, never
// crash or hang, and what loads must save again. The first byte picks the
// chunks; for ACTR then BAND the next two split the rest between them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>

#include "actors/actorstate.h"
#include "actors/record/actor.h"
#include "core/files/settings.h"
#include "tests/fuzz/fuzzprotos.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

void saveAgain(bool bands) {
    SaveGameWriter writer(2, "fuzz");
    saveActors(writer);
    if (bands)
        saveBands(writer);
    writer.commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    static ToolHeap heap{16u << 20};
    makeActorPrototypes();
    if (size < 3)
        return 0;
    const int pick = data[0] % 3;
    const size_t rest = size - 3;
    const size_t split = pick == 1 ? (data[1] | data[2] << 8) % (rest + 1) : rest;
    FuzzSave save;
    save.chunk(pick == 2 ? "FACT" : "ACTR", data + 3, split);
    if (pick == 1)
        save.chunk("BAND", data + 3 + split, rest - split);
    std::snprintf(settings.saves, sizeof settings.saves, "%s", ".\\");
    initBands();
    loadFuzzSave(save, [pick](SaveGameReader& reader) {
        if (pick == 2) {
            loadFactionTallies(reader);
            countFuzzRecords(1);
            return;
        }
        loadActors(reader);
        uint32_t id, chunkSize;
        if (pick == 1 && reader.seekNextChunk(id, chunkSize))
            loadBands(reader);
        saveAgain(pick == 1);
        countFuzzRecords(size_t(actorCount));
    });
    cleanupBands();
    cleanupActors();
    return 0;
}
