// Stand-in for the actors' animations until the actor modes land with them:
// an actor without an appearance keeps its animation, as the real ones do;
// one with an appearance takes the animation and plays it through at once.
#include "actors/actor.h"
#include "motion/neighbours.h"
#include "objects/neighbours.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

int16_t actorSetAnimation(Actor* a, int16_t n, uint8_t flags) {
    noteStandinCall("actorSetAnimation", {a->thisID(), n, flags});
    if (!actorAppearance(a) || !actorHasAnimation(a, n))
        return 0;
    a->currentAnimation = uint8_t(n);
    a->animationFlags = flags;
    a->currentPose = 0;
    return 1;
}
bool actorNextAnimationFrame(Actor* a) {
    return !(a->animationFlags & animLoop);
}
bool actorAnimationAvailable(const Actor* a, int16_t n) {
    return actorHasAnimation(a, n);
}
