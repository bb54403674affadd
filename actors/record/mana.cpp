// Mana for spells: the player actors pay from their current attributes;
// every other actor's mana is unlimited.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/services/screens.h"
#include "objects/neighbours/actors.h"

namespace {

// Hands out and charges mana by colour. Both the query and the payment first ask whether the actor
// pays at all; only for one who does is the colour checked, before it indexes `effStats.mana`. A
// payment is all or nothing: too little mana leaves the store as it was.
bool paysForMana(const Actor* a, int16_t manaID) {
    if (!actsForPlayer(a))
        return false;
    VERIFY_TEXT(manaID >= manaIDRed && manaID <= manaIDViolet,
                "i >= manaIDRed && i<= manaIDViolet");
    return true;
}

}  // namespace

bool Actor::hasMana(int16_t manaID, int8_t amount) const {
    return !paysForMana(this, manaID) || effStats.mana[manaID] >= amount;
}

bool Actor::takeMana(int16_t manaID, int8_t amount) {
    if (!paysForMana(this, manaID))
        return true;
    if (effStats.mana[manaID] < amount)
        return false;
    // With 10 in store, an amount of 4 leaves 6, and an amount of 10 is still granted and leaves
    // 0.
    effStats.mana[manaID] = static_cast<int16_t>(effStats.mana[manaID] - amount);
    updateIndicators();
    return true;
}

bool actorHasMana(GameObject* actor, int16_t colour, int16_t amount) {
    return static_cast<Actor*>(actor)->hasMana(colour, static_cast<int8_t>(amount));
}
bool actorTakeMana(GameObject* actor, int16_t colour, int16_t amount) {
    return static_cast<Actor*>(actor)->takeMana(colour, static_cast<int8_t>(amount));
}
