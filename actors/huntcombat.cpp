// What hunting to kill asks of an actor's fighting, answered by the actor's
// combat code.
#include "actors/huntcombat.h"

GameObject* actorOffensiveObject(Actor* actor) {
    return actor->offensiveObject();
}

bool actorInAttackRange(Actor* actor, const TilePoint& loc) {
    return actor->inAttackRange(loc);
}

void actorAttack(Actor* actor, GameObject* target) {
    actor->attack(target);
}

int16_t actorOffenseScore(Actor* actor) {
    return actor->offenseScore();
}

int16_t actorDefenseScore(Actor* actor) {
    return actor->defenseScore();
}
