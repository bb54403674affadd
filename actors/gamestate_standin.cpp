// Stand-in for the actors' game state until the player actors and tasks
// land. PLYR is written empty so that a saved game keeps its required
// chunks; CNTR (centre player index and actor id) holds its bytes, and the
// centre actor is the actor that CNTR names; task stacks and tasks write
// nothing.
#include <cstdint>

#include "core/bytestream.h"
#include "core/interim/standinchunks.h"
#include "core/services/actors.h"
#include "objects/neighbours.h"

namespace {
int16_t centerActor = 0;
int16_t centerActorID = 0;
}  // namespace

int16_t partyBanding = 1;
int16_t actorsPaused = 0;
int16_t actorTasksPaused = 0;
int16_t combatModeOn = 0;

void initPlayerActors() {}
void savePlayerActors(SaveGameWriter& writer) {
    writeEmptyChunk(writer, chunkId("PLYR"));
}
void loadPlayerActors(SaveGameReader&) {}
void cleanupPlayerActors() {}

void initCenterActor() {
    centerActor = 0;
    centerActorID = 0;
}
void saveCenterActor(SaveGameWriter& writer) {
    uint8_t bytes[4];
    ByteWriter out(bytes, sizeof bytes);
    out.u16(uint16_t(centerActor));
    out.u16(uint16_t(centerActorID));
    writer.putChunk(chunkId("CNTR"), bytes, sizeof bytes);
}
void loadCenterActor(SaveGameReader& saveGame) {
    uint8_t bytes[4];
    readFixedChunk(saveGame, bytes, sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    centerActor = in.s16();
    centerActorID = in.s16();
}

GameObject* getCenterActor() {
    const auto id = static_cast<ObjectID>(centerActorID);
    return isActor(id) ? GameObject::objectAddress(id) : nullptr;
}

void initTaskStacks() {}
void saveTaskStacks(SaveGameWriter&) {}
void loadTaskStacks(SaveGameReader&) {}
void cleanupTaskStacks() {}

void initTasks() {}
void saveTasks(SaveGameWriter&) {}
void loadTasks(SaveGameReader&) {}
void cleanupTasks() {}
