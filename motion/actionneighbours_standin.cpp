// Stand-in for the actors' animation lengths and combat that the action
// motions use, until the actor modes land: an animation an actor has lasts
// one frame, as the stand-in animations play, and its defence and death are
// only noted.
#include "actors/actor.h"
#include "motion/actionneighbours.h"
#include "objects/neighbours.h"
#include "objects/standincalls.h"

int16_t actorAnimationFrames(const Actor* a, int16_t n, int16_t) {
    return actorHasAnimation(a, n) ? 1 : 0;
}
void actorDefendAgainst(Actor* defender, Actor* attacker) {
    noteStandinCall("defendAgainst", {defender->thisID(), attacker->thisID()});
}
void actorDie(Actor* a) {
    noteStandinCall("die", {a->thisID()});
}
void actorDropInventory(Actor* a) {
    noteStandinCall("dropInventory", {a->thisID()});
}
