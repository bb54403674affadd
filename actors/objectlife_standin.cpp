// Stand-in for what object activation and sensors ask of the actors until
// modes and sensors land: actors have no mode, and no sensor senses anything.
#include "objects/neighbours.h"

void actorEvaluateMode(GameObject*) {}

bool runSensorCheck(const Sensor&, ObjectID&, uint32_t) {
    return false;
}
