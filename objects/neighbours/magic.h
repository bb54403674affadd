// What the game objects use of magic, which provides it: the spells of the
// skill prototypes, their costs, targets and casting, the enchantments, and
// the weapon effects.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// Binds a skill prototype to the spell of its number; the prototypes'
// clean-up unbinds them all before they go.
void registerSpellProto(ProtoObj* proto, int16_t spell);
void unregisterSpellProtos();

// The mana colour (0 to 5, 6 free) and cost of a spell number; false when
// there is no such spell. Re-evaluates the enchantments of an actor and of an
// object.
bool spellManaCost(int16_t spell, uint8_t& colour, uint8_t& cost);
void evalActorEnchantments(GameObject* actor);
void evalObjectEnchantments(GameObject* obj);

// Forgets an object whose record is deleted or handed out again: a spell in
// flight that it cast, or that is aimed at it, acts for nobody.
void forgetSpellObject(ObjectID obj);

// Applies a prototype's weapon effects of a strike.
void applyWeaponEffects(uint8_t effectIndex, ObjectID enactor, ObjectID target,
                        ObjectID strikingObj, uint8_t strength);

// Whether a spell needs no target; whether the enactor can aim the spell of a
// skill at an object, an active item or (with neither) a place; the start of
// a cast, and its effect when the casting motion reaches it (false when the
// caster cannot pay); whether the caster could pay for a spell now.
bool spellHasNoTargets(int16_t spell);
bool canTargetWithSkill(ObjectID enactor, ObjectID target, ActiveItemID item, int16_t spell);
void castSpellOnSelf(ObjectID enactor, int16_t spell);
void castSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell);
void castSpellAtTAG(ObjectID enactor, ActiveItemID item, int16_t spell);
void castSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell);
bool performSpellAtObject(ObjectID enactor, ObjectID target, int16_t spell);
bool performSpellAtTAG(ObjectID enactor, ActiveItemID item, int16_t spell);
bool performSpellAtLocation(ObjectID enactor, const Location& loc, int16_t spell);
bool canCastSpell(ObjectID caster, int16_t spell);
