// Stand-in for the control panel's brother controls and the container
// windows that follow the centre brother until the game screens land: there
// is no panel to draw, so each ask is noted.
#include "actors/neighbours/screens.h"
#include "objects/standincalls.h"

void updateBrotherPortrait(int16_t index, int16_t state) {
    noteStandinCall("updateBrotherPortrait", {index, state});
}
void updateAggressionButton(int16_t index, bool on) {
    noteStandinCall("updateAggressionButton", {index, on});
}
void updateBandingButton(int16_t index, bool on) {
    noteStandinCall("updateBandingButton", {index, on});
}
void updateCenterControls(int16_t index) {
    noteStandinCall("updateCenterControls", {index});
}
void followCenterBrother(int16_t index) {
    noteStandinCall("followCenterBrother", {index});
}
void updateBrotherControls(ObjectID actor) {
    noteStandinCall("updateBrotherControls", {actor});
}
void updateArmorDisplay(ObjectID actor) {
    noteStandinCall("updateArmorDisplay", {actor});
}
