// Stand-in for the actors' game state until actors and AI land. ACTR, and
// BAND which PLYR needs first, are written empty so that a saved game keeps
// its required chunks; FACT (384 bytes of tallies) holds its bytes; task
// stacks, tasks and sensors write nothing; the tear-down frees the objects'
// sensors.
#include <cstdint>

#include "core/bytestream.h"
#include "core/interim/standinchunks.h"
#include "core/services/actors.h"
#include "objects/neighbours.h"
#include "objects/sensors.h"

namespace {
uint8_t factionTallies[384];
}  // namespace

int16_t partyBanding = 1;
int16_t actorsPaused = 0;
int16_t actorTasksPaused = 0;
int16_t combatModeOn = 0;

void initActors() {}
void saveActors(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("ACTR"));
}
void loadActors(SaveGameReader&) {}
void cleanupActors() {}

void initBands() {}
void saveBands(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("BAND"));
}
void loadBands(SaveGameReader&) {}
void cleanupBands() {}

void initTaskStacks() {}
void saveTaskStacks(SaveGameWriter&) {}
void loadTaskStacks(SaveGameReader&) {}
void cleanupTaskStacks() {}

void initTasks() {}
void saveTasks(SaveGameWriter&) {}
void loadTasks(SaveGameReader&) {}
void cleanupTasks() {}

void initSensors() {}
void saveSensors(SaveGameWriter&) {}
void loadSensors(SaveGameReader&) {}
void cleanupSensors() {
    cleanupSensorLists();
}

void initFactionTallies() {
    for (uint8_t& byte : factionTallies)
        byte = 0;
}
void saveFactionTallies(SaveGameWriter& writer) {
    writer.putChunk(chunkId("FACT"), factionTallies, sizeof factionTallies);
}
void loadFactionTallies(SaveGameReader& saveGame) {
    readFixedChunk(saveGame, factionTallies, sizeof factionTallies);
}
