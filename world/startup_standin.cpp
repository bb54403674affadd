// Stand-in for the world's start-up and the tile view until the world
// subsystem lands: an empty main window and a tile mode that does nothing.
#include "core/gamemode.h"
#include "core/panels/window.h"
#include "core/services/world.h"

gWindow* mainWindow = nullptr;

void createMainWindow() {
    mainWindow = new gWindow;
}

void loadPalettes() {}
void cleanupPalettes() {}
void initMaps() {}
void cleanupMaps() {}
void initSprites() {}
void cleanupSprites() {}

namespace {
void tileModeFrame() {}
void tileModeKey(int16_t, int16_t) {}
}  // namespace

GameMode tileMode = {nullptr, 0, nullptr, nullptr, tileModeFrame, tileModeKey, nullptr};
