// Tile cycles: a tile whose description names a cycle shows the tile of that
// cycle's current frame, which is how water, fire and torches move. The
// cycles come from the tile group's CYCL resource for a new game, and their
// counters and frames are game state (the CYCL chunk).
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kMostCycleFrames = 16;

#pragma pack(push, 1)
struct TileCycle {
    int32_t counter;  // advances by the rate each tick; a frame at 400
    uint8_t extra4;
    uint8_t frameCount;  // 1..16
    uint8_t currentFrame;
    uint8_t rate;
    uint16_t frames[kMostCycleFrames];  // tile ids
};
#pragma pack(pop)
static_assert(sizeof(TileCycle) == 40);
static_assert(offsetof(TileCycle, frameCount) == 5);
static_assert(offsetof(TileCycle, frames) == 8);

// What the CYCL chunk keeps of each cycle: the counter and the current frame.
constexpr uint32_t kTileCycleArchiveSize = 5;

// From a new game or a load to the tear-down; null and 0 otherwise.
extern TileCycle* cycleList;
extern int16_t cycleCount;

// Advances every cycle by `elapsed` game-clock ticks: its counter grows by
// its rate each tick, and on reaching 400 the cycle shows its next frame and
// the counter starts again from 0, so a cycle moves at most one frame a call.
void cycleTiles(int32_t elapsed);

// The tile that cycle `cycleNum` (1-based) shows now; false when there is no
// such cycle.
bool cycleFrameTile(uint8_t cycleNum, uint16_t& tile);
