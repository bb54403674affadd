// Stand-in for the world's start-up and the tile view until the world
// subsystem lands: an empty main window, a tile mode that only runs the
// script threads each frame, and the count of maps.
#include <cstring>

#include "core/gamemode.h"
#include "core/graphics/drawport.h"
#include "core/inputq.h"
#include "core/panels/floating.h"
#include "core/resources.h"
#include "core/services/world.h"
#include "objects/neighbours.h"
#include "objects/protos.h"
#include "script/threads.h"

gWindow* mainWindow = nullptr;

void createMainWindow() {
    mainWindow = new BackWindow({0, 0, 640, 480}, 0, forwardKeyToMode);
}

void loadPalettes() {}
void cleanupPalettes() {}
// Counts the maps, one world each, as the map set-up will.
void initMaps() {
    worldCount = 0;
    while (tileRes && worldCount < 255 &&
           tileRes->size(numberedId(MAKE_ID('M', 'A', 'P', 0), static_cast<uint8_t>(worldCount))) >
               0)
        worldCount++;
}
void cleanupMaps() {}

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

// Flat ground at every object's feet, no terrain and no hazards.
int16_t objTileSlopeHeight(const TilePoint&, GameObject* obj, TileInfo** info) {
    *info = nullptr;
    return obj->location.z;
}
void submergedDamage(GameObject*) {}
void hazardDamageA(GameObject*) {}
void hazardDamageB(GameObject*) {}
void hazardDamageC(GameObject*) {}
void hazardDamageD(GameObject*) {}
