// What the actor store uses of the subsystems not built with it: the
// motions, the player actors and the control panel. Those subsystems provide these.
#pragma once

#include <cstdint>

#include "actors/actor.h"

// Motion: ends the actor's motion with result 0; whether the motion waits for
// its path.
void removeActorMotion(Actor* actor);
bool actorMotionWaitsForPath(const Actor* actor);

// Player actors: the base attributes of player actor 0 to 2, their
// per-update recovery, and the refresh of one's control panel.
const ActorAttributes& playerActorBaseStats(int16_t player);
void playerActorRecoveryUpdate(int16_t player);
void updateBrotherControls(ObjectID actor);
