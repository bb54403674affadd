#include "world/map/tilecycles.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "world/map/tileresources.h"
#include "world/worldstate.h"

TileCycle* cycleList = nullptr;
int16_t cycleCount = 0;

namespace {

constexpr RES_ID kCycleResource = MAKE_ID('C', 'Y', 'C', 'L');
// The counter of a cycle that turns to the next frame.
constexpr int64_t kFrameTurn = 400;

// Every cycle must show one of its frames.
void loadCycles() {
    cleanupTileCycling();
    int32_t size;
    cycleList = static_cast<TileCycle*>(
        loadTileBlock(kCycleResource, "tile cycle data", "Unable to load tile cycling data", size));
    cycleCount = static_cast<int16_t>(
        std::min<int32_t>(size / static_cast<int32_t>(sizeof(TileCycle)), INT16_MAX));
    for (int16_t i = 0; i < cycleCount; i++) {
        const TileCycle& cycle = cycleList[i];
        if (cycle.frameCount > kMostCycleFrames || cycle.currentFrame >= cycle.frameCount)
            throw EngineError("Unable to load tile cycling data");
    }
}

}  // namespace

bool cycleFrameTile(uint8_t cycleNum, uint16_t& tile) {
    if (cycleNum == 0 || cycleNum > cycleCount)
        return false;
    const TileCycle& cycle = cycleList[cycleNum - 1];
    tile = cycle.frames[cycle.currentFrame];
    return true;
}

// The sum is wide: a long pause, or a counter saved near its limit, may pass
// 32 bits.
void cycleTiles(int32_t elapsed) {
    if (elapsed <= 0)
        return;
    for (int16_t i = 0; i < cycleCount; i++) {
        TileCycle& cycle = cycleList[i];
        const int64_t counter = int64_t(cycle.counter) + int64_t(elapsed) * cycle.rate;
        if (counter < kFrameTurn) {
            cycle.counter = static_cast<int32_t>(counter);
            continue;
        }
        cycle.currentFrame = static_cast<uint8_t>((cycle.currentFrame + 1) % cycle.frameCount);
        cycle.counter = 0;
    }
}

void initTileCycling() {
    loadCycles();
}

void saveTileCycling(SaveGameWriter& writer) {
    ArchiveBuffer buffer(kTileCycleArchiveSize * uint32_t(cycleCount),
                         "Unable to allocate tile cycle data archive buffer");
    ByteWriter out = buffer.writer();
    for (int16_t i = 0; i < cycleCount; i++) {
        out.u32(static_cast<uint32_t>(cycleList[i].counter));
        out.u8(cycleList[i].currentFrame);
    }
    buffer.put(writer, chunkId("CYCL"), out);
}

// A saved frame must be one of its cycle's.
void loadTileCycling(SaveGameReader& saveGame) {
    loadCycles();
    VERIFY_TEXT(saveGame.getChunkSize() == kTileCycleArchiveSize * uint32_t(cycleCount),
                "saveGame.getChunkSize() == sizeof( TileCycleArchive ) * cycleCount");
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize,
                         "Unable to allocate tile cycle data archive buffer");
    ByteReader in = buffer.reader();
    for (int16_t i = 0; i < cycleCount; i++) {
        const int32_t counter = static_cast<int32_t>(in.u32());
        const uint8_t frame = in.u8();
        if (frame >= cycleList[i].frameCount)
            badSavedChunk();
        cycleList[i].counter = counter;
        cycleList[i].currentFrame = frame;
    }
}

void cleanupTileCycling() {
    RMemFreePtr(cycleList);
    cycleList = nullptr;
    cycleCount = 0;
}
