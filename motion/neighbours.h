// What the motion tasks use of the subsystems not built with them: the
// actors' animations and the spells. Those subsystems provide these.
#pragma once

#include <cstdint>

class Actor;
class MotionTask;
class ProtoObj;

// Actors: starts animation n of an actor that has an appearance.
void setActorAnimation(Actor* actor, int16_t animation);

// Magic: the prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
