// Stand-in for the object timers until they land: there are no timers, so
// TIMR holds no lists and no timers. The reader checks the chunk's counts
// against its size and drops the records, which have no objects to go to.
#include <cstdint>

#include "core/bytestream.h"
#include "core/errors.h"
#include "core/savefile.h"
#include "core/timers.h"

void initTimers() {}
void cleanupTimers() {}

void writeTimersChunk(SaveGameWriter& writer) {
    uint8_t bytes[4];
    ByteWriter out(bytes, sizeof bytes);
    out.u16(0);
    out.u16(0);
    writer.putChunk(chunkId("TIMR"), bytes, sizeof bytes);
}

void readTimersChunk(SaveGameReader& saveGame) {
    uint8_t bytes[4];
    VERIFY(saveGame.getChunkSize() >= sizeof bytes);
    saveGame.read(bytes, sizeof bytes);
    ByteReader in(bytes, sizeof bytes);
    const int16_t lists = in.s16();
    const int16_t timers = in.s16();
    VERIFY(lists >= 0 && timers >= 0);
    VERIFY(saveGame.getChunkSize() == 4 + 2 * uint32_t(lists) + 10 * uint32_t(timers));
}
