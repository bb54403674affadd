// Stand-in for the fight motions that the actors start and ask about until
// the motion tasks land: a start is noted, and an actor's motion neither
// dies, dodges, attacks nor blocks.
#include "actors/neighbours.h"
#include "objects/standincalls.h"

void startActorMotion(ActorMotion motion, Actor* actor, GameObject* attacker) {
    noteStandinCall("startActorMotion",
                    {int(motion), actor->thisID(), attacker ? attacker->thisID() : 0});
}
bool actorIsDying(const Actor*) {
    return false;
}
bool actorIsDodging(const Actor*, const GameObject*) {
    return false;
}
bool actorIsAttacking(const Actor*, const GameObject*) {
    return false;
}
GameObject* actorBlockingObject(const Actor*, const GameObject*) {
    return nullptr;
}
