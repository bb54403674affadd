// Stand-in for the patrol routes and what the game objects ask of actors
// until actors land: with no actor records there is no player actor and
// nothing held.
#include "core/services/actors.h"
#include "objects/neighbours.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}

bool isPlayerActor(const GameObject*) {
    return false;
}
void actorLetGo(GameObject*, ObjectID) {}
