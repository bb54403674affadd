// Stand-in for the map view's pointer handling until it lands: clicks give
// no orders, nothing is picked and no walk is pending; each world-step call
// is noted so that a test can check the step's order.
#include "objects/standincalls.h"
#include "world/neighbours.h"

void mapViewMouse(gEvent&) {}
void updatePointerPick() {
    noteStandinCall("updatePointerPick", {});
}
void serveDeferredWalk() {
    noteStandinCall("serveDeferredWalk", {});
}
void cancelAutoWalk() {
    noteStandinCall("cancelAutoWalk", {});
}
