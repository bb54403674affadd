// Stand-in for the object stores' game state until the game objects land:
// no worlds, objects or actor counts. WRLD and OBJS are written empty so
// that a saved game keeps its required chunks; ACNT is left out; AREG holds
// its 66 bytes as they are.
#include <cstdint>

#include "core/interim/standinchunks.h"
#include "core/services/objects.h"

namespace {
uint8_t activeRegions[66];
}  // namespace

int32_t objectStateIndex = 0;
int32_t actorStateIndex = 0;
int16_t activeObjectsPaused = 0;
int16_t objectStatesPaused = 0;

// Without stores there is nothing the positions could point past.
void checkObjectStateIndices() {}

void initWorlds() {}
void saveWorlds(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("WRLD"));
}
void loadWorlds(SaveGameReader&) {}
void cleanupWorlds() {}

void initObjects() {}
void saveObjects(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("OBJS"));
}
void loadObjects(SaveGameReader&) {}
void cleanupObjects() {}

void initActorCounts() {}
void saveActorCounts(SaveGameWriter&) {}
void loadActorCounts(SaveGameReader&) {}
void cleanupActorCounts() {}

void initActiveRegions() {
    for (uint8_t& byte : activeRegions)
        byte = 0;
}
void saveActiveRegions(SaveGameWriter& writer) {
    writer.putChunk(chunkId("AREG"), activeRegions, sizeof activeRegions);
}
void loadActiveRegions(SaveGameReader& saveGame) {
    readFixedChunk(saveGame, activeRegions, sizeof activeRegions);
}
