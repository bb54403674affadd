// What the actor store uses of the player actors (actors/party/), which
// provide it: their base attributes and their recovery.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// The base attributes of player actor 0 to 2, and their per-update recovery.
const ActorAttributes& playerActorBaseStats(int16_t player);
void playerActorRecoveryUpdate(int16_t player);
