// Stand-in for weapon effects and spell data until magic lands.
#include "core/services/magic.h"
#include "objects/neighbours.h"

void initWeaponEffects() {}
void cleanupWeaponEffects() {}
void initSpellData() {}
void cleanupSpellData() {}

// No spells yet for skills to bind to.
void registerSpellProto(ProtoObj*, int16_t) {}
