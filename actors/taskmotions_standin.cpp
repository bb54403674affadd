// Stand-in for what the tasks ask of an actor's motion until the motion
// tasks land: no actor moves, so none turns, and no turn is started.
#include "actors/taskmotions.h"

bool actorMotionIsPlayers(const Actor*) {
    return false;
}
bool actorIsTurning(const Actor*) {
    return false;
}
void turnActorTowards(Actor*, const TilePoint&) {}
void endActorTurn(Actor*) {}
