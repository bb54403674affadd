// Stand-in for what object activation, deletion, names and charges ask of the
// actors until actors land: actors have no mode, mana or skills, and a deleted
// actor goes back to the spare actors.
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

int16_t playerSkillLevel(ObjectID, ProtoObj*) {
    return 0;
}
int16_t playerMana(ObjectID, int16_t) {
    return 0;
}
bool actorHasMana(GameObject*, int16_t, int16_t) {
    return true;
}
bool actorTakeMana(GameObject*, int16_t, int16_t) {
    return true;
}
