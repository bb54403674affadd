// Stand-in for the world's game state until the world subsystem lands. TAGS
// and CYCL are written empty so that a saved game keeps its required chunks;
// tile activity tasks, the tile mode and the automap write nothing.
#include <cstdint>

#include "core/interim/standinchunks.h"
#include "core/services/display.h"
#include "core/services/world.h"

int16_t displayAnimationPaused = 0;

void initActiveItemStates() {}
void saveActiveItemStates(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("TAGS"));
}
void loadActiveItemStates(SaveGameReader&) {}
void cleanupActiveItemStates() {}

void initTileCycling() {}
void saveTileCycling(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("CYCL"));
}
void loadTileCycling(SaveGameReader&) {}
void cleanupTileCycling() {}

void initTileActivityTasks() {}
void saveTileActivityTasks(SaveGameWriter&) {}
void loadTileActivityTasks(SaveGameReader&) {}
void cleanupTileActivityTasks() {}

void initTileModeState() {}
void saveTileModeState(SaveGameWriter&) {}
void loadTileModeState(SaveGameReader&) {}

void initAutoMap() {}
void saveAutoMap(SaveGameWriter&) {}
void loadAutoMap(SaveGameReader&) {}
