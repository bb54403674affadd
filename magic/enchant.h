// Enchantments: objects of the enchantment prototype inside their holder,
// with the enchantment word in their count and the remaining duration in
// their hit-point byte (255 for ever). The holder's current values are
// rebuilt from its base values and all its enchantments whenever they change
// (evalActorEnchantments and evalObjectEnchantments, which the objects
// declare in objects/neighbours/magic.h).
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class Actor;

// The duration byte of an enchantment that never wears off.
constexpr uint8_t kPermanentEnchantment = 255;

// A new enchantment of the word in the holder, for `duration` state updates;
// Nothing when no object record is free or the holder has no place for it.
// The holder is re-evaluated.
ObjectID makeEnchantment(ObjectID holder, uint16_t word, int32_t duration);
// Whether an object is an enchantment, whatever it holds.
bool isEnchantmentObject(const GameObject* obj);

// The first enchantment among the holder's own contents of the word's type
// and index, whatever its amount: found, or deleted (true when one was, and
// the holder is re-evaluated).
ObjectID findEnchantment(ObjectID holder, uint16_t word);
bool removeEnchantment(ObjectID holder, uint16_t word);

// The actor's skills, effect flags, resistances, immunities and recovery at
// their base values; its enchantments stay where they are.
void resetActorToBase(Actor* a);

// The enchantments that act on a holder: its own, and those inside each
// piece of equipment it holds in hand or wears, in chain order, one level
// deep. Both calls give Nothing at the end; `obj`, when not null, receives
// the enchantment's record.
class EnchantmentIterator {
public:
    explicit EnchantmentIterator(GameObject* holder) : holder_(holder) {}
    ObjectID first(GameObject** obj);
    ObjectID next(GameObject** obj);

private:
    ObjectID current_ = Nothing;
    GameObject* holder_;
    GameObject* inside_ = nullptr;
};
