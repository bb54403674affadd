// Stand-in for the mental container windows until the game screens land:
// none opens, so there is none to close.
#include "objects/neighbours.h"

void requestMentalContainerOpen(ObjectID) {}
bool requestMentalContainerClose(ObjectID) {
    return false;
}
