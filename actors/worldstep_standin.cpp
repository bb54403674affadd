// Stand-in for the actor updates that the tile mode's world step calls until
// the actor modes land: the update only counts the actors' action counters
// down, so that an actor that has acted becomes ready again; each call is
// noted so that a test can check the step's order.
#include "actors/actor.h"
#include "core/services/actors.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

void updateActors() {
    noteStandinCall("updateActors", {});
    if (actorsPaused)
        return;
    for (int16_t i = 0; i < actorCount; i++) {
        Actor* a = actorAddress(ObjectID(ActorBaseID + i));
        // 255 is busy for as long as a motion says.
        if (a && a->actionCounter != 0 && a->actionCounter != 255)
            a->actionCounter--;
    }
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
