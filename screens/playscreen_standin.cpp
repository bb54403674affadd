// Stand-in for the play screen's commands until the game screens land: the
// commands of the play keys do nothing; each call is noted so that a test
// can check what the tile mode asked.
#include "objects/standincalls.h"
#include "world/neighbours/screens.h"

void toggleIndividualView() {
    noteStandinCall("toggleIndividualView", {});
}
void setCenterBrother(int16_t brother) {
    noteStandinCall("setCenterBrother", {brother});
}
void toggleAggression(int16_t player, bool all) {
    noteStandinCall("toggleAggression", {player, all});
}
void toggleBanding(int16_t player, bool all) {
    noteStandinCall("toggleBanding", {player, all});
}
