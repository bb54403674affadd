// Stand-in for the tile mode's game state until the tile mode lands: the
// tile mode writes nothing.
#include "core/services/world.h"

void initTileModeState() {}
void saveTileModeState(SaveGameWriter&) {}
void loadTileModeState(SaveGameReader&) {}
