// Stand-in for the spell data until the spells land.
#include "magic/magicstate.h"
#include "objects/neighbours/magic.h"

void initSpellData() {}
void cleanupSpellData() {}

// No spells yet for skills to bind to.
void registerSpellProto(ProtoObj*, int16_t) {}
