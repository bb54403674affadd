// The parts of a blow that the actor's side of a fight decides: the chance
// that a strike lands, and the article of a victim's name in the kill
// message.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// Out of 100, at least 5: three points for each level of strike skill above
// the defender's agility level, less the defender's armour bonus, and 10
// less while the defender dodges this attacker.
int16_t hitChance(Actor* defender, const GameObject* attacker, uint8_t strikeLevel);
// "" for a victim with a name of its own, else "an " before a vowel and "a ".
const char* victimArticle(const GameObject* victim);
