// What the actors use of the motions, which provide it: the end of an actor's
// motion, the motions of a fight and what they do, and the walks and place
// searches of movement.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// Ends the actor's motion with result 0; whether the motion waits for its
// path.
void removeActorMotion(Actor* actor);
bool actorMotionWaitsForPath(const Actor* actor);
// The motions of a fight that the actors start: the death motion, and a
// dodge, a hit taken or a stagger in answer to `attacker`.
enum class ActorMotion { die, dodge, acceptHit, stagger };
void startActorMotion(ActorMotion motion, Actor* actor, GameObject* attacker = nullptr);
// What the actor's motion does: whether it dies; whether it dodges
// `attacker`; whether it is an attack aimed at `target`; the object with
// which it blocks `attacker`, null for none.
bool actorIsDying(const Actor* actor);
bool actorIsDodging(const Actor* actor, const GameObject* attacker);
bool actorIsAttacking(const Actor* actor, const GameObject* target);
GameObject* actorBlockingObject(const Actor* actor, const GameObject* attacker);

// Ends the actor's motion when it is a walk; whether a walker of the height
// can walk from one point of a world to another; the tile centre of ground
// (at its height) nearest to `to` that such a walk from `from` reaches,
// NowherePoint when it reaches none; the same for a follower's place in his
// band, leaving out the tiles of transport spots, which he keeps clear, and
// those where another stands; a free tile centre minDist to maxDist tiles
// from a point of a world at its ground height, NowherePoint when there is
// none.
void finishActorWalk(Actor* actor);
bool checkPath(ObjectID world, uint8_t height, const TilePoint& from, const TilePoint& to);
TilePoint nearestGroundReached(ObjectID world, uint8_t height, const TilePoint& from,
                               const TilePoint& to);
TilePoint nearestPlaceInBand(Actor* follower, const TilePoint& to);
TilePoint selectNearbySite(ObjectID world, const TilePoint& centre, int16_t minDist,
                           int16_t maxDist, int16_t offScreen);
