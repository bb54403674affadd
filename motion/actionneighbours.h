// What the action motions use of the actors' animations and combat, which
// the actor modes provide.
#pragma once

#include <cstdint>

class Actor;

// The frames of animation n in a facing, 0 without an appearance. (The
// other animation calls are in motion/neighbours.h.)
int16_t actorAnimationFrames(const Actor* a, int16_t n, int16_t facing);

// The defender's answer to an attack that starts.
void actorDefendAgainst(Actor* defender, Actor* attacker);
// Death, and the possessions spilled on the ground.
void actorDie(Actor* a);
void actorDropInventory(Actor* a);
