// Stand-in for the container windows until the game screens land: none is
// open for deletion to close.
#include "objects/neighbours/screens.h"
#include "objects/standincalls.h"

void closeContainerWindows(ObjectID) {}

// Every container has a node to ask; the requests are noted.
void requestContainerOpen(ObjectID obj) {
    noteStandinCall("containerOpen", {obj});
}
bool requestContainerClose(ObjectID obj) {
    noteStandinCall("containerClose", {obj});
    return true;
}
