// Stand-in for the world's game state until the world subsystem lands: tile
// activity tasks, the tile mode, the automap and the palette write nothing.
#include <cstdint>

#include "core/services/display.h"
#include "core/services/world.h"

int16_t displayAnimationPaused = 0;

void initTileActivityTasks() {}
void saveTileActivityTasks(SaveGameWriter&) {}
void loadTileActivityTasks(SaveGameReader&) {}
void cleanupTileActivityTasks() {}

void initTileModeState() {}
void saveTileModeState(SaveGameWriter&) {}
void loadTileModeState(SaveGameReader&) {}

void initAutoMap() {}
void saveAutoMap(SaveGameWriter&) {}
void loadAutoMap(SaveGameReader&) {}

void initPaletteState() {}
void savePaletteState(SaveGameWriter&) {}
void loadPaletteState(SaveGameReader&) {}
