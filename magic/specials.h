// The special routines that spells and weapons run, and the vitality test
// with which an actor resists magic.
#pragma once

#include "magic/speldefs.h"

class Actor;

// One draw r of 0 to 32767: the actor resists when r % 65025 is below the
// square of its base vitality, so a base of 182 or more always resists.
bool resistsMagic(const Actor* actor);

// The routine of a weapon's special effect: nothing.
void doNothingRoutine(GameObject* caster, const SpellTarget& target);
