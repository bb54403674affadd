// Stand-in for what moving the party asks of movement until the motion tasks
// land: no actor walks; each ask is noted.
#include "actors/actor.h"
#include "actors/playerneighbours.h"
#include "objects/standincalls.h"

void finishActorWalk(Actor* actor) {
    noteStandinCall("finishActorWalk", {actor->thisID()});
}
