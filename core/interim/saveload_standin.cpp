// Stand-in for the game clock and the save and load driver until they land:
// the clock stands still and there is no game state to build or save.
#include "core/gameclock.h"
#include "core/saveload.h"

uint32_t gameTime = 0;

void startNewGameState() {}
void clearGameState() {}
void writeStartSnapshot(const char*) {}
