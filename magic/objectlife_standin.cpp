// Stand-in for the spell costs and enchantments that object names and
// deletion ask of magic until it lands: there are no spells and nothing to
// evaluate.
#include "objects/neighbours/magic.h"

bool spellManaCost(int16_t, uint8_t&, uint8_t&) {
    return false;
}
void evalActorEnchantments(GameObject*) {}
void evalObjectEnchantments(GameObject*) {}
