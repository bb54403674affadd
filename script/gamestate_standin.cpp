// Stand-in for the script threads and active missions until they land. VASK
// is written empty so that a saved game keeps its required chunks; the
// active missions write nothing.
#include "core/interim/standinchunks.h"
#include "core/services/script.h"

void initThreadList() {}
void saveThreads(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("VASK"));
}
void loadThreads(SaveGameReader&) {}
void cleanupThreads() {}

void clearActiveMissions() {}
void saveActiveMissions(SaveGameWriter&) {}
void loadActiveMissions(SaveGameReader&) {}
