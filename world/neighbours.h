// What the world map uses of the subsystems above it. Those subsystems
// provide these; what the world shares with the game objects is in
// objects/neighbours.h.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Game screens: builds the auto map's place markers, once the maps are loaded.
void initMapMarkers();

// Actors: the damage types an actor ignores now, bit n for type n.
uint16_t actorImmunity(const GameObject* actor);
