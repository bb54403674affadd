// Stand-in for the object sound table and the prototypes until the game
// objects land.
#include "core/services/objects.h"

void initObjectSoundFXTable() {}
void cleanupObjectSoundFXTable() {}
void initPrototypes() {}
void cleanupPrototypes() {}
