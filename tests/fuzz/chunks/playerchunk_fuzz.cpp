// Fuzzes the readers of the player actors' chunks: a PLYR or CNTR chunk of
// arbitrary bytes must load or fail with the reader's error, and one that
// loads must be written back byte for byte. The first byte picks the chunk.
// The chunks are read over a new game of the demo world: the brothers'
// actors, and the resources of the ready cells that a PLYR load sets up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "actors/party/player.h"
#include "core/files/settings.h"
#include "game/saveload.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzsave.h"

namespace {

constexpr int16_t kSlot = 3;

// The bytes of the file's first chunk.
std::vector<uint8_t> firstChunk(const std::string& fileName) {
    SaveGameReader reader{fileName};
    uint32_t id, size;
    if (!reader.seekFirstChunk(id, size))
        std::abort();
    std::vector<uint8_t> bytes(size);
    reader.read(bytes.data(), size);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startDemoNewGame();
    settings.saves[0] = '\0';
    if (size < 1)
        return 0;
    const bool players = (data[0] & 1) == 0;
    const std::string name = saveFileName(kSlot - 1);
    FuzzSave save;
    save.chunk(players ? "PLYR" : "CNTR", data + 1, size - 1);
    if (!loadFuzzSave(save, players ? loadPlayerActors : loadCenterActor, name))
        return 0;
    // The brothers and the centre are records of a fixed number.
    countFuzzRecords(1);
    {
        SaveGameWriter writer(kSlot, "fuzz");
        if (players)
            savePlayerActors(writer);
        else
            saveCenterActor(writer);
        writer.commit();
    }
    const std::vector<uint8_t> again = firstChunk(saveFileName(kSlot));
    if (again.size() != size - 1 || std::memcmp(again.data(), data + 1, size - 1) != 0)
        std::abort();
    return 0;
}
