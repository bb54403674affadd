// Stand-in for the active spells until magic lands: none, nothing saved.
#include "core/services/magic.h"

void initActiveSpells() {}
void saveActiveSpells(SaveGameWriter&) {}
void loadActiveSpells(SaveGameReader&) {}
void cleanupActiveSpells() {}
