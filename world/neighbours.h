// What the world uses of the subsystems above it; those subsystems provide
// these. What it shares with the game objects is in objects/neighbours.h.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Actors: the damage types an actor ignores now, bit n for type n.
uint16_t actorImmunity(const GameObject* actor);
