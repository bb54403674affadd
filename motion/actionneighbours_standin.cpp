// Stand-in for the actors' animations and combat that the action motions
// use, until the actor modes land: every actor acts as one without an
// appearance (no animation has frames, each one has played out at once
// unless it loops), strikes with what its hands hold or with itself, and
// its defence and death are only noted.
#include "actors/actor.h"
#include "motion/actionneighbours.h"
#include "objects/standincalls.h"

int16_t actorAnimationFrames(const Actor*, int16_t, int16_t) {
    return 0;
}
bool actorAnimationAvailable(const Actor*, int16_t) {
    return false;
}
int16_t actorSetAnimation(Actor*, int16_t, uint8_t) {
    return 0;
}
bool actorNextAnimationFrame(Actor* a) {
    if (a->animationFlags & animLoop) {
        a->animationFlags |= animNoAppearanceLoop;
        return false;
    }
    a->animationFlags |= animEnded;
    return true;
}
GameObject* actorOffensiveObject(Actor* a) {
    for (ObjectID held : {a->rightHandObject, a->leftHandObject})
        if (held != Nothing)
            return GameObject::objectAddress(held);
    return a;
}
void actorDefendAgainst(Actor* defender, Actor* attacker) {
    noteStandinCall("defendAgainst", {defender->thisID(), attacker->thisID()});
}
void actorDie(Actor* a) {
    noteStandinCall("die", {a->thisID()});
}
void actorDropInventory(Actor* a) {
    noteStandinCall("dropInventory", {a->thisID()});
}
