/*
 * Saves and restores a handful of variables owned by other modules as one chunk of fixed size.
 * `describeGlobals` lists the fields once and runs against a `ChunkWriter` or a `ChunkReader`, so
 * both directions share one order and layout; moving a field there changes the saved format.
 */
#include "game/globals.h"

#include "actors/actorstate.h"
#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "motion/motionstate.h"
#include "objects/updates/objectupdates.h"
#include "world/display/display.h"

void initGlobals() {
    objectStateIndex = 0;
    actorStateIndex = 0;
    partyBanding = 1;
    centreMarkerShown = 0;
    interruptableMotionsPaused = 0;
    activeObjectsPaused = 0;
    actorsPaused = 0;
    actorTasksPaused = 0;
    combatModeOn = 0;
    objectStatesPaused = 0;
}

namespace {

// The round-robin positions name records of their stores, checked once the
// stores are loaded.
void describeGlobals(ChunkIO& io) {
    objectStateIndex = io.ref(FieldKind::ObjectSlot, objectStateIndex);
    actorStateIndex = io.ref(FieldKind::ActorSlot, actorStateIndex);
    io.field(partyBanding);
    io.field(centreMarkerShown);
    io.field(interruptableMotionsPaused);
    io.field(activeObjectsPaused);
    io.field(actorsPaused);
    io.field(actorTasksPaused);
    io.field(combatModeOn);
    io.field(objectStatesPaused);
}

}  // namespace

void writeGlobalsChunk(SaveGameWriter& writer) {
    uint8_t bytes[kGlobalsChunkSize];
    ChunkWriter out({bytes, sizeof bytes});
    describeGlobals(out);
    // A field added without a matching change to `kGlobalsChunkSize` is caught here, before the
    // chunk reaches the file.
    VERIFY(out.ok() && out.stream().written() == sizeof bytes);
    writer.putChunk(chunkId("GLOB"), bytes, sizeof bytes);
}

void readGlobalsChunk(SaveGameReader& saveGame) {
    // Comes before the read, which asks for exactly this many bytes.
    VERIFY(saveGame.getChunkSize() == kGlobalsChunkSize);
    uint8_t bytes[kGlobalsChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ChunkReader in({bytes, sizeof bytes}, saveGame.getChunkID());
    describeGlobals(in);
}
