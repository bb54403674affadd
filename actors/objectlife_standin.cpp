// Stand-in for what object activation asks of the actors until the actor
// modes land: actors have no mode.
#include "objects/neighbours.h"

void actorEvaluateMode(GameObject*) {}
