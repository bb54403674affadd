// What the script engine uses of the actors and of object deletion. Those
// subsystems provide these.
#pragma once

#include <cstdint>

#include "objects/objects.h"

// Actors: adds a class to an actor's knowledge (false when it cannot take
// it), or takes it out.
bool addKnowledge(ObjectID actor, uint16_t classNum);
void removeKnowledge(ObjectID actor, uint16_t classNum);

// Objects: deletes an object or actor with everything inside it.
void deleteObjectRecursive(ObjectID id);
