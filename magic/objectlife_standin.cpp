// Stand-in for the spell costs that object names ask of magic until the
// spells land: there are no spells.
#include "objects/neighbours/magic.h"

bool spellManaCost(int16_t, uint8_t&, uint8_t&) {
    return false;
}
