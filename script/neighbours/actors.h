// What the script engine uses of the actors, which provide it: the classes of
// an actor's knowledge.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// Adds a class to an actor's knowledge (false when it cannot take it), or
// takes it out.
bool addKnowledge(ObjectID actor, uint16_t classNum);
void removeKnowledge(ObjectID actor, uint16_t classNum);
