// Stand-in for the enchantments that object deletion asks of magic until
// it lands: there is nothing to evaluate.
#include "objects/neighbours/magic.h"

void evalActorEnchantments(GameObject*) {}
void evalObjectEnchantments(GameObject*) {}
