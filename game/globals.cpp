#include "game/globals.h"

#include "actors/actorstate.h"
#include "core/errors/errors.h"
#include "core/files/bytestream.h"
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

void writeGlobalsChunk(SaveGameWriter& writer) {
    uint8_t bytes[kGlobalsChunkSize];
    ByteWriter out(bytes, sizeof bytes);
    out.u32(uint32_t(objectStateIndex));
    out.u32(uint32_t(actorStateIndex));
    out.u16(uint16_t(partyBanding));
    out.u16(uint16_t(centreMarkerShown));
    out.u16(uint16_t(interruptableMotionsPaused));
    out.u16(uint16_t(activeObjectsPaused));
    out.u16(uint16_t(actorsPaused));
    out.u16(uint16_t(actorTasksPaused));
    out.u16(uint16_t(combatModeOn));
    out.u16(uint16_t(objectStatesPaused));
    VERIFY(out.ok() && out.written() == sizeof bytes);
    writer.putChunk(chunkId("GLOB"), bytes, sizeof bytes);
}

void readGlobalsChunk(SaveGameReader& saveGame) {
    VERIFY(saveGame.getChunkSize() == kGlobalsChunkSize);
    uint8_t bytes[kGlobalsChunkSize];
    saveGame.read(bytes, sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    // The round-robin positions are checked against their stores by their
    // owner once the stores are loaded (checkObjectStateIndices).
    objectStateIndex = int32_t(in.u32());
    actorStateIndex = int32_t(in.u32());
    partyBanding = in.s16();
    centreMarkerShown = in.s16();
    interruptableMotionsPaused = in.s16();
    activeObjectsPaused = in.s16();
    actorsPaused = in.s16();
    actorTasksPaused = in.s16();
    combatModeOn = in.s16();
    objectStatesPaused = in.s16();
}
