// Stand-in for weapon effects and spell data until magic lands.
#include "core/services/magic.h"

void initWeaponEffects() {}
void cleanupWeaponEffects() {}
void initSpellData() {}
void cleanupSpellData() {}
