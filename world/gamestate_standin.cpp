// Stand-in for the tile activities until they land: their tasks write
// nothing, and a step of them is only noted so that a test can check the
// world step's order. The display's animation pause is a bare flag here.
#include <cstdint>

#include "core/services/display.h"
#include "core/services/world.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

int16_t displayAnimationPaused = 0;

void initTileActivityTasks() {}
void saveTileActivityTasks(SaveGameWriter&) {}
void loadTileActivityTasks(SaveGameReader&) {}
void cleanupTileActivityTasks() {}
void updateTileActivityTasks() {
    noteStandinCall("updateTileActivityTasks", {});
}
