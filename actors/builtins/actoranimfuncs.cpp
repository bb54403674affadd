// The actor built-ins of scripts that read and play the receiving actor's
// animations.
#include "actors/builtins/actorbuiltin.h"

int16_t scriptActorHasAnimation(int16_t* args) {
    const Actor* a = builtinActor();
    // The `&&` binds before the `?`, so a receiver that is no actor answers 0 like a missing
    // animation.
    return a != nullptr && a->isAnimationAvailable(args[0], args[1] != 0) ? 1 : 0;
}

int16_t scriptActorSetAnimation(int16_t* args) {
    Actor* a = builtinActor();
    // The second argument is cut to its low eight bits, so 257 arrives as 1.
    return a != nullptr ? a->setAnimation(args[0], static_cast<uint8_t>(args[1])) : 0;
}

int16_t scriptActorGetAnimationLength(int16_t* args) {
    const Actor* a = builtinActor();
    return a != nullptr ? a->animationFrames(args[0], args[1]) : 0;
}

int16_t scriptActorNextAnimationFrame(int16_t*) {
    Actor* a = builtinActor();
    return a != nullptr && a->nextAnimationFrame() ? 1 : 0;
}
