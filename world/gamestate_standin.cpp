// Stand-in for the tile mode's game state until the tile mode lands: the
// tile mode writes nothing.
#include <cstdint>

#include "core/services/display.h"
#include "core/services/world.h"

int16_t displayAnimationPaused = 0;

void initTileModeState() {}
void saveTileModeState(SaveGameWriter&) {}
void loadTileModeState(SaveGameReader&) {}
