// Stand-in for what the tile mode's world step asks of actors and AI until
// they land: the updates do nothing, every actor can act at once and no
// player actor is aggressive; each call is noted so that a test can check
// the step's order.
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
void updateActorTasks() {
    noteStandinCall("updateActorTasks", {});
}
void pauseActorTasks() {
    actorTasksPaused = 1;
    noteStandinCall("pauseActorTasks", {});
}
void resumeActorTasks() {
    actorTasksPaused = 0;
    noteStandinCall("resumeActorTasks", {});
}
uint8_t actorActionCounter(const GameObject*) {
    return 0;
}
bool actorIsAfraid(const GameObject*) {
    return false;
}

bool isAggressive(int16_t) {
    return false;
}
void updateAutoAggression() {
    noteStandinCall("updateAutoAggression", {});
}
void handlePlayerActorAttacked(int16_t player) {
    noteStandinCall("handlePlayerActorAttacked", {player});
}
void clearAttackNotices() {
    noteStandinCall("clearAttackNotices", {});
}
