// The steps of the actor store that its modules share.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// The start values of a new or resource actor after its own fields:
// attributes from the prototype (vitality at least 1), nothing held, no
// task, band or opponent, and its enchantments evaluated.
void setActorStartValues(Actor* a);
// A cleared store of `count` records, each a default GameObject; throws
// "Unable to load Actors" when there is no memory.
void allocateActors(int32_t count);
// Frees an inactive temporary actor taken for a new one of everything it
// still holds: its contents, timers, sensors, task, motion, band and count.
void releaseActorForReuse(Actor* a);
