// Stand-in for the patrol routes and what the game objects ask of actors
// until actors land: with no actor records there is no player actor and
// nothing held.
#include "core/services/actors.h"
#include "objects/neighbours.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}

uint8_t actorDisposition(const GameObject*) {
    return 0;
}
int16_t actorVitality(const GameObject*) {
    return 0;
}
GameObject* getCenterActor() {
    return nullptr;
}
void actorLetGo(GameObject*, ObjectID) {}
ObjectID getPlayerActorID(int16_t) {
    return Nothing;
}
