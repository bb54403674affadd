// Stand-in for the spells that skills aim and cast until magic lands: every
// spell needs a target, none can be aimed, and casting does nothing.
#include "objects/neighbours/magic.h"

bool spellHasNoTargets(int16_t) {
    return false;
}
bool canTargetWithSkill(ObjectID, ObjectID, ActiveItemID, int16_t) {
    return false;
}
void castSpellAtObject(ObjectID, ObjectID, int16_t) {}
void castSpellAtTAG(ObjectID, ActiveItemID, int16_t) {}
void castSpellAtLocation(ObjectID, const Location&, int16_t) {}
void performSpellAtObject(ObjectID, ObjectID, int16_t) {}
void performSpellAtTAG(ObjectID, ActiveItemID, int16_t) {}
void performSpellAtLocation(ObjectID, const Location&, int16_t) {}
