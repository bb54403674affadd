// Stand-in for the actors' knowledge and object deletion until they land:
// every actor takes any knowledge, and nothing is deleted.
#include "script/neighbours.h"

bool addKnowledge(ObjectID, uint16_t) {
    return true;
}
void removeKnowledge(ObjectID, uint16_t) {}
void deleteObjectRecursive(ObjectID) {}
