// Stand-in for the actors' combat ranges and attack until the actor combat
// lands: both ranges are the actor's reach, and an attack is only noted.
#include "actors/actor.h"
#include "motion/mapviewcombat.h"
#include "motion/mapviewinput.h"
#include "objects/standincalls.h"

bool inAttackRange(const Actor* actor, const TilePoint& where) {
    return actor->inRange(where, kReach);
}
bool inUseRange(const Actor* actor, const TilePoint& where, const GameObject*) {
    return actor->inRange(where, kReach);
}
void attackTarget(Actor* actor, GameObject* target) {
    noteStandinCall("attack", {actor->thisID(), target->thisID()});
}
