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

namespace {

// A cycle's counter and frame. A frame read must be one of its cycle's, and
// the cycle keeps its own until it is.
void describe(ChunkIO& io, TileCycle& cycle) {
    const int32_t counter = io.value(cycle.counter);
    const uint8_t frame = io.value(cycle.currentFrame);
    io.require(frame < cycle.frameCount);
    cycle.counter = counter;
    cycle.currentFrame = frame;
}

void describeCycles(ChunkIO& io) {
    for (int16_t i = 0; i < cycleCount; i++)
        describe(io, cycleList[i]);
}

constexpr const char* kNoBuffer = "Unable to allocate tile cycle data archive buffer";

}  // namespace

void saveTileCycling(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("CYCL"), kNoBuffer, describeCycles);
}

void loadTileCycling(SaveGameReader& saveGame) {
    loadCycles();
    VERIFY_TEXT(saveGame.getChunkSize() == kTileCycleArchiveSize * uint32_t(cycleCount),
                "saveGame.getChunkSize() == sizeof( TileCycleArchive ) * cycleCount");
    loadChunk(saveGame, ArchiveBuffer::kAnySize, kNoBuffer, describeCycles);
}

void cleanupTileCycling() {
    RMemFreePtr(cycleList);
    cycleList = nullptr;
    cycleCount = 0;
}
