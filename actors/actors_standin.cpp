// Stand-in for the patrol routes and what the game objects ask of actors
// until actors land: with no actor records there is no player actor.
#include "core/services/actors.h"
#include "objects/neighbours.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}

ObjectID getPlayerActorID(int16_t) {
    return Nothing;
}
GameObject* firstLivingPlayerActor() {
    return nullptr;
}
GameObject* nextLivingPlayerActor() {
    return nullptr;
}
