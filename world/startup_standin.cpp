// Stand-in for the world's start-up and the tile view until the world
// subsystem lands: an empty main window and a tile mode that only runs the
// script threads each frame.

#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/panels/floating.h"
#include "core/resources.h"
#include "core/services/world.h"
#include "objects/neighbours.h"
#include "objects/protos.h"
#include "script/threads.h"
#include "world/tile.h"

gWindow* mainWindow = nullptr;

void createMainWindow() {
    mainWindow = new BackWindow({0, 0, 640, 480}, 0, forwardKeyToMode);
}

void loadPalettes() {}
void cleanupPalettes() {}

namespace {
void tileModeFrame() {
    runThreads();
}
void tileModeKey(int16_t, int16_t) {}
}  // namespace

void enableUIKeys(bool) {}

GameMode tileMode = {nullptr, 0, nullptr, nullptr, tileModeFrame, tileModeKey, nullptr};

void setCurrentMap(int16_t) {}

// Every sprite counts as seen.
bool isObjectHidden(const GameObject*) {
    return false;
}
void clearDisplayNodeList() {}
