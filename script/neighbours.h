// What the script engine uses of the actors, which provide it.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Actors: adds a class to an actor's knowledge (false when it cannot take
// it), or takes it out.
bool addKnowledge(ObjectID actor, uint16_t classNum);
void removeKnowledge(ObjectID actor, uint16_t classNum);
