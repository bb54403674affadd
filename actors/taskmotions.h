// What the tasks ask of an actor's motion beyond the walks that their go-to
// and wander sub-tasks start. The motion tasks provide these.
#pragma once

#include "actors/actor.h"

// Whether the actor's motion was started for a player character: a task
// then leaves the actor alone.
bool actorMotionIsPlayers(const Actor* actor);
// Whether the actor is turning.
bool actorIsTurning(const Actor* actor);
// Starts a turn of the actor toward a place.
void turnActorTowards(Actor* actor, const TilePoint& where);
// Ends a turn under way (its waiting thread gets 0); any other motion goes on.
void endActorTurn(Actor* actor);
