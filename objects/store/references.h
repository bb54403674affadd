// The kinds of record one record may name, each decided here once: what a
// loaded id must name before the game may follow it, and where a loaded
// place may lie.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tilegeometry.h"

// The player's brothers, whose actor records are the first of the actor
// store.
constexpr int16_t playerActors = 3;
inline bool isBrother(ObjectID id) {
    return isActor(id) && id < ActorBaseID + playerActors;
}

// Whether `id` is one of the three limbo records, whose chains hold the free
// records, the spare actors and the set-aside objects.
inline bool isLimbo(ObjectID id) {
    return id >= ObjectLimbo && id <= ImportantLimbo;
}

// An actor with a prototype that lies on none of the limbo chains: one that
// the updates, the tasks and the fights may follow.
bool isActorInPlay(ObjectID id);
// An object record past the limbo records or an actor record, with a
// prototype or without: what a script may delete.
bool isThingRecord(ObjectID id);
// An object record (not a limbo record, not an actor) with a prototype.
bool isObjectInUse(ObjectID id);
// An object or an actor with a prototype, on any chain: what a timer, a
// sensor, a line of speech or a motion may belong to.
bool isThingInUse(ObjectID id);
// The record of an object or an actor, with a prototype or without; null for
// a limbo record or any other id.
GameObject* thingAddress(ObjectID id);
// What a record may lie in or on, or lie beside on a chain: an object (a
// limbo record included), an actor or a world.
bool isHolderRecord(ObjectID id);

// The world in which the record `id` lies, through its holders; null when it
// lies in none (a limbo chain, a record on no chain).
GameWorld* worldHolding(ObjectID id);
// The point with u and v held onto the world's map, its height as it is. A
// world whose map has no size bounds no place, as no world does: nothing can
// lie in it (it has no sectors), and a point of it is held as it is.
TilePoint heldOnMap(const GameWorld& world, const TilePoint& p);
// The point held onto the map of the world in which `obj` lies, as it is when
// the object lies in none: where a walk, a drop or a task of the object may
// aim.
TilePoint heldOnMap(GameObject* obj, const TilePoint& p);
// Whether the place lies on the world's map in u and v, which is whether
// holding it there leaves it: where a saved game may put a record and a walk
// may step.
bool isOnMap(const GameWorld& world, const TilePoint& p);
// Whether the place lies on the map of the world in which `obj` lies; any
// place does when the object lies in none.
bool isOnMap(GameObject* obj, const TilePoint& p);
// The rectangle `r` (its max corner left out, not empty) with its first and
// its last point held onto the world's map: the part of it that lies there,
// or the map's cell nearest to it when no part does. A saved game keeps
// every rectangle so.
TileRegion heldRegionOnMap(const GameWorld& world, const TileRegion& r);
// The part of `r` that lies on the map of the world in which `obj` lies
// (held as above); false, and `r` as it was, when no part of it lies there,
// an empty rectangle too.
bool holdRegionOnMap(GameObject* obj, TileRegion& r);
