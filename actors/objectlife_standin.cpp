// Stand-in for what object activation, names and charges ask of the actors
// until modes and player actors land: actors have no mode, and a player
// actor has no skills or mana.
#include "objects/neighbours.h"

void actorEvaluateMode(GameObject*) {}

int16_t playerSkillLevel(ObjectID, ProtoObj*) {
    return 0;
}
int16_t playerMana(ObjectID, int16_t) {
    return 0;
}
