// Stand-in for the play screen's container windows until they land: each
// call is noted so that a test can check what the tile mode asked.
#include "objects/standincalls.h"
#include "world/neighbours/screens.h"

void updateContainerNodes() {
    noteStandinCall("updateContainerNodes", {});
}
void updateContainerHover() {
    noteStandinCall("updateContainerHover", {});
}
void openMindContainer(int16_t player, int16_t open, int16_t kind) {
    noteStandinCall("openMindContainer", {player, open, kind});
}
