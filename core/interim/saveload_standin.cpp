// Stand-in for the save and load driver until it lands: there is no game
// state to build or save.
#include "core/saveload.h"

void startNewGameState() {}
void clearGameState() {}
void writeStartSnapshot(const char*) {}
