// The special routines that spells name by number, and the vitality test
// with which an actor resists magic. Most hand the spell to a script routine
// whose export entry the resource import table holds.
#pragma once

#include <cstdint>

#include "magic/effects.h"
#include "objects/neighbours/script.h"

class Actor;

// One draw r of 0 to 32767: the actor resists when r % 65025 is below the
// square of its base vitality, so a base of 182 or more always resists.
bool resistsMagic(const Actor* actor);

// The routine of a special effect's `sub` number (1 to 12); null for any
// other number.
SpecialRoutine specialRoutine(uint16_t sub);

// Nothing: every weapon's special effect, and special number 7.
void specialNothing(GameObject* caster, const SpellTarget& target);
// Takes the beneficial enchantments from an actor target that does not
// resist, one of each kind at a time.
void specialDispel(GameObject* caster, const SpellTarget& target);
// Deletes every harmful enchantment of an actor target.
void specialCure(GameObject* caster, const SpellTarget& target);
// Kills an actor target that neither resists nor makes its saving throw.
void specialDeath(GameObject* caster, const SpellTarget& target);
// Moves the caster, in its own parent, to the point the target names.
void specialTeleport(GameObject* caster, const SpellTarget& target);

// The thread variables a special script starts with: the caster, the
// target's object, TAG, kind and point; word 14 takes the script's result.
void buildSpellScriptArgs(GameObject* caster, const SpellTarget& target, ScriptArgs& args);
