// Stand-in for the world's game state until the world subsystem lands: tile
// activity tasks and the tile mode write nothing.
#include <cstdint>

#include "core/services/world.h"

void initTileActivityTasks() {}
void saveTileActivityTasks(SaveGameWriter&) {}
void loadTileActivityTasks(SaveGameReader&) {}
void cleanupTileActivityTasks() {}

void initTileModeState() {}
void saveTileModeState(SaveGameWriter&) {}
void loadTileModeState(SaveGameReader&) {}
