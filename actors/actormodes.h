// What the actor modes, the actor update, the animations and combat share:
// the animation numbers that actor code names, the script methods it runs,
// and the tests of an actor's state.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

enum ActorAnimationNumber : int16_t {
    kStandAnimation = 0,
    kIdleAnimation1 = 1,
    kIdleAnimation2 = 2,
    kIdleAnimation3 = 3,
    kDodgeAnimation = 10,
    kTwoHandedStance = 19,
    kOneHandedStance = 26,
    kCorpsePose = 38,
    kCorpsePoseFallen = 40,
};

// The script methods the actors run on themselves.
enum ActorScriptMethod : int16_t {
    kMethodDied = 138,
    kMethodAssignmentEnded = 141,
    kMethodAttackCue = 142,
    kMethodAttacked = 143,
};

// The leader is in the actor's world and at most 1024 units away, counting
// the shorter of the u and v distances half (z is not counted).
bool leaderIsNear(const Actor* a);
// Alive, active and not disabled: the actor can act.
bool actorCanAct(const Actor* a);

// The eighth of the actors that the next update re-evaluates (0 to 7); not
// saved.
extern int16_t reevaluateIndex;
