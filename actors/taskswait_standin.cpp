// Stand-in for the motions of actors until they land: an actor holds no
// motion, so there is nothing to end and nothing waits for a path.
#include "actors/neighbours.h"

void removeActorMotion(Actor* actor) {
    actor->moveTask = 0;
}
bool actorMotionWaitsForPath(const Actor*) {
    return false;
}
