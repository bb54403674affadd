// Stand-in for what object activation, names, charges and sensors ask of the
// actors until modes, player actors and sensors land: actors have no mode, a
// player actor has no skills or mana, and no sensor senses anything.
#include "objects/neighbours.h"

void actorEvaluateMode(GameObject*) {}

int16_t playerSkillLevel(ObjectID, ProtoObj*) {
    return 0;
}
int16_t playerMana(ObjectID, int16_t) {
    return 0;
}

bool runSensorCheck(const Sensor&, ObjectID&, uint32_t) {
    return false;
}
