// Stand-in for weapon effects and spell data until magic lands.
#include "magic/magicstate.h"
#include "objects/neighbours/magic.h"
#include "objects/standincalls.h"

void initWeaponEffects() {}
void cleanupWeaponEffects() {}
void initSpellData() {}
void cleanupSpellData() {}

// No spells yet for skills to bind to.
void registerSpellProto(ProtoObj*, int16_t) {}

// No weapon effects yet; the strike is noted.
void applyWeaponEffects(uint8_t effectIndex, ObjectID enactor, ObjectID target,
                        ObjectID strikingObj, uint8_t strength) {
    noteStandinCall("weaponEffects", {effectIndex, enactor, target, strikingObj, strength});
}
