// What hunting to kill asks of an actor's fighting: the object it strikes
// with (the actor itself when bare-handed), whether a place is within its
// attack range, the start of an attack, and the scores by which opponents
// are rated. Provided by the actor's combat code.
#pragma once

#include <cstdint>

#include "actors/actor.h"

GameObject* actorOffensiveObject(Actor* actor);
bool actorInAttackRange(Actor* actor, const TilePoint& loc);
void actorAttack(Actor* actor, GameObject* target);
int16_t actorOffenseScore(Actor* actor);
int16_t actorDefenseScore(Actor* actor);
