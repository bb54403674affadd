// Stand-in for what object activation, deletion, names, charges and sensors
// ask of the actors until actors land: actors have no mode, mana or skills, a
// deleted actor goes back to the spare actors, and no sensor senses anything.
#include "objects/neighbours.h"
#include "objects/objectstate.h"

void actorEvaluateMode(GameObject*) {}
void actorDeactivate(GameObject*) {}

void actorDelete(GameObject* actor) {
    decActorCount(actor->getProtoNum());
    if (actor->objectFlags & isNoReuse)
        return;
    actor->linkIntoParent(ActorLimbo);
    actorLimboCount++;
}

bool actorHasMana(GameObject*, int16_t, int16_t) {
    return true;
}
bool actorTakeMana(GameObject*, int16_t, int16_t) {
    return true;
}

bool runSensorCheck(const Sensor&, ObjectID&, uint32_t) {
    return false;
}
