// What the motion tasks use of the subsystems not built with them: the
// display's look at an object whose motion ends, the actors' animations and
// the spells. Those subsystems provide these.
#pragma once

#include <cstdint>

class Actor;
class GameObject;
class MotionTask;
class ProtoObj;

// Display: the look at an object whose motion ended; whether it is obscured.
bool motionEndUpdate(GameObject* obj);

// Actors: starts animation n of an actor that has an appearance.
void setActorAnimation(Actor* actor, int16_t animation);

// Magic: the prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
