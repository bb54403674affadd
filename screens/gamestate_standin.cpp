// Stand-in for the container nodes' game state until they land: they write
// nothing.
#include "screens/screenstate.h"

void initContainerNodes() {}
void saveContainerNodes(SaveGameWriter&) {}
void loadContainerNodes(SaveGameReader&) {}
void cleanupContainerNodes() {}
