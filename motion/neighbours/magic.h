// What the motion tasks use of magic, which provides it: the spells'
// prototypes.
#pragma once

#include <cstdint>

class ProtoObj;

// The prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
