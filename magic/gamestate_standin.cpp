// Stand-in for the active spells until magic lands: none, nothing saved.
#include "magic/magicstate.h"

void initActiveSpells() {}
void saveActiveSpells(SaveGameWriter&) {}
void loadActiveSpells(SaveGameReader&) {}
void cleanupActiveSpells() {}
