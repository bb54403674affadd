// Stand-in for the actors' knowledge until it lands: every actor takes any
// knowledge.
#include "script/neighbours.h"

bool addKnowledge(ObjectID, uint16_t) {
    return true;
}
void removeKnowledge(ObjectID, uint16_t) {}
