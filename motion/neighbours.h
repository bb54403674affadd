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

// Actors: animation n of an actor started (its frame count, 0 when nothing
// changed); one step of its animation (true once it has played out);
// whether animation n has frames in the actor's facing.
int16_t actorSetAnimation(Actor* a, int16_t n, uint8_t flags);
bool actorNextAnimationFrame(Actor* a);
bool actorAnimationAvailable(const Actor* a, int16_t n);

// Magic: the prototype of a spell number, null for none.
ProtoObj* getSpellProto(int16_t spell);
