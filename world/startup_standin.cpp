// Stand-in for the world's start-up and the tile view until the world
// subsystem lands: an empty main window and a tile mode that only runs the
// script threads each frame.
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
#include "world/tile.h"

gWindow* mainWindow = nullptr;

void createMainWindow() {
    mainWindow = new BackWindow({0, 0, 640, 480}, 0, forwardKeyToMode);
}

void loadPalettes() {}
void cleanupPalettes() {}
void initSprites() {}
void cleanupSprites() {}

namespace {
void tileModeFrame() {
    runThreads();
}
void tileModeKey(int16_t, int16_t) {}
}  // namespace

void enableUIKeys(bool) {}

GameMode tileMode = {nullptr, 0, nullptr, nullptr, tileModeFrame, tileModeKey, nullptr};

// Every sprite counts as seen and is an 8 x 8 square of a colour of its
// number; colour tables do not remap.
bool isObjectHidden(const GameObject*) {
    return false;
}
void buildColorTable(uint8_t* block, const uint8_t*, int16_t) {
    for (int i = 0; i < 256; ++i)
        block[i] = static_cast<uint8_t>(i);
}
Point16 spriteSize(const OrientedSprite& sprite) {
    return sprite.bank == OrientedSprite::none ? Point16{0, 0} : Point16{8, 8};
}
void drawSpriteToMap(gPixelBuffer& map, const OrientedSprite& sprite, const uint8_t* colorTable) {
    std::memset(map.data, colorTable[1 + (sprite.number & 0x7F)], size_t(map.bytes()));
}
void clearDisplayNodeList() {}
