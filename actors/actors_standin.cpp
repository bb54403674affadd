// Stand-in for the player actors that the game objects ask for until they
// land: there is no player actor.
#include "objects/neighbours.h"

ObjectID getPlayerActorID(int16_t) {
    return Nothing;
}
GameObject* firstLivingPlayerActor() {
    return nullptr;
}
GameObject* nextLivingPlayerActor() {
    return nullptr;
}
