// Stand-in for the script engine's game state until it lands. SDTA and VASK
// are written empty so that a saved game keeps its required chunks; the
// active missions write nothing.
#include "core/interim/standinchunks.h"
#include "core/services/script.h"

void reloadScriptData() {}
void saveScriptData(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("SDTA"));
}
void loadScriptData(SaveGameReader&) {}

void initThreadList() {}
void saveThreads(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("VASK"));
}
void loadThreads(SaveGameReader&) {}
void cleanupThreads() {}

void clearActiveMissions() {}
void saveActiveMissions(SaveGameWriter&) {}
void loadActiveMissions(SaveGameReader&) {}
