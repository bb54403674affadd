// Stand-in for the world's start-up and the tile view until the world
// subsystem lands: a tile mode that only runs the script threads each frame.
#include "core/gamemode.h"
#include "core/services/world.h"
#include "objects/neighbours.h"
#include "script/threads.h"

namespace {
void tileModeFrame() {
    runThreads();
}
void tileModeKey(int16_t, int16_t) {}
}  // namespace

void enableUIKeys(bool) {}

GameMode tileMode = {nullptr, 0, nullptr, nullptr, tileModeFrame, tileModeKey, nullptr};

// Every sprite counts as seen.
bool isObjectHidden(const GameObject*) {
    return false;
}
