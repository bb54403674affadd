// What the action motions use of the actors' animations and combat, which
// the actor modes provide.
#pragma once

#include <cstdint>

class Actor;
class GameObject;

// The frames of animation n in a facing, 0 without an appearance; whether
// the animation has frames in the actor's current facing.
int16_t actorAnimationFrames(const Actor* a, int16_t n, int16_t facing);
bool actorAnimationAvailable(const Actor* a, int16_t n);
// Starts animation n: its frame count, 0 (nothing changed) without frames.
int16_t actorSetAnimation(Actor* a, int16_t n, uint8_t flags);
// One step of the actor's animation; true once it has played out.
bool actorNextAnimationFrame(Actor* a);

// The object the actor strikes with: its right-hand weapon, else its
// left-hand weapon, else the actor itself.
GameObject* actorOffensiveObject(Actor* a);
// The defender's answer to an attack that starts.
void actorDefendAgainst(Actor* defender, Actor* attacker);
// Death, and the possessions spilled on the ground.
void actorDie(Actor* a);
void actorDropInventory(Actor* a);
