// Enchantments: objects of the enchantment prototype inside their holder,
// with the enchantment word in their count and the remaining duration in
// their hit-point byte (255 for ever).
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// A new enchantment of the word in the holder, for `duration` state updates
// (its low byte); Nothing when no object record is free. The holder is
// re-evaluated.
ObjectID makeEnchantment(ObjectID holder, uint16_t word, int32_t duration);
