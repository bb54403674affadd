// What the motion tasks use of the subsystems not built with them: the
// display's look at an object whose motion ends, and the spells.
#pragma once

#include <cstdint>

class GameObject;
class ProtoObj;

// Display: the look at an object whose motion ended; whether it is obscured.
bool motionEndUpdate(GameObject* obj);

// Magic: the prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
