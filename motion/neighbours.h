// What the motion tasks use of magic, which is not built with them.
#pragma once

#include <cstdint>

class ProtoObj;

// Magic: the prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
