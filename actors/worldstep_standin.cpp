// Stand-in for the actor updates that the tile mode's world step calls until
// the actor modes land: the updates do nothing; each call is noted
// so that a test can check the step's order.
#include "core/services/actors.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

void updateActors() {
    noteStandinCall("updateActors", {});
}
void pauseActors() {
    actorsPaused = 1;
    noteStandinCall("pauseActors", {});
}
void resumeActors() {
    actorsPaused = 0;
    noteStandinCall("resumeActors", {});
}
void setCombatMode(bool on) {
    combatModeOn = on;
    noteStandinCall("setCombatMode", {on});
}
