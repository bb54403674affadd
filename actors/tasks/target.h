// Targets: what a task or an assignment seeks. A fixed location, a tile, a
// metatile, an object or an actor, each either one given thing or any thing
// that has a property. A target answers where the nearest sought thing lies
// seen from a point of a world, and which sought things lie near that point,
// nearest first; object and actor targets also hand out the things.
//
// A target is a small record of its type and up to three values, so that
// its holders keep it by value in their own records and copy it freely; the
// types are built by the constructors named after them below. Its archive is
// the type, then the values that the type uses, all 16-bit little-endian.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tile.h"

class ChunkIO;

// A caller's array of locations, objects or actors with their distances,
// nearest first; entries of equal distance keep the order they came in, and
// when the array is full the farthest falls off.
template <class Entry>
struct TargetArray {
    int16_t size;    // capacity
    int16_t count;   // entries in use
    Entry* entries;  // the caller's storage of `size` entries
    int16_t* distArray;

    void insert(const Entry& entry, int16_t dist) {
        int16_t i = count;
        while (i > 0 && dist < distArray[i - 1]) {
            if (i < size) {
                entries[i] = entries[i - 1];
                distArray[i] = distArray[i - 1];
            }
            i--;
        }
        if (i >= size)
            return;
        if (count < size)
            count++;
        entries[i] = entry;
        distArray[i] = dist;
    }
};
using TargetLocationArray = TargetArray<TilePoint>;
using TargetObjectArray = TargetArray<GameObject*>;
using TargetActorArray = TargetArray<GameObject*>;

struct Target {
    enum Type : int16_t {
        location,
        specificTile,
        tileProperty,
        specificMetaTile,
        metaTileProperty,
        specificObject,
        objectProperty,
        specificActor,
        actorProperty,
        kTypeCount
    };

    // The type and its values: the location's u, v and z; the tile id; a
    // property's number; the metatile's map and index; the object's or
    // actor's id (Nothing for no actor). Values a type does not use are 0.
    int16_t type = location;
    int16_t value[3] = {};

    int16_t getType() const { return type; }
    bool operator==(const Target& other) const;

    bool isObjectTarget() const { return type >= specificObject; }
    bool isActorTarget() const { return type >= specificActor; }
    // A given object or actor that is being deleted is sought no more: the
    // target names none.
    void forget(ObjectID gone);

    // Whether a tile surface, a metatile of a map at an origin (in tiles),
    // or an object is sought; false for the other kinds of target.
    bool isTarget(const TileSurface& surface) const;
    bool isTarget(MetaTile* metaTile, int16_t mapNum, TileCoords origin) const;
    bool isTarget(GameObject* obj) const;

    // The nearest sought place seen from `from`, or NowherePoint; every
    // sought place near `from` into `tla`, with their count.
    TilePoint where(GameWorld* world, const TilePoint& from) const;
    int16_t findNearest(GameWorld* world, const TilePoint& from, TargetLocationArray& tla) const;
    // Object and actor targets: the nearest sought object (which may lie
    // inside another), or null; every sought object near `from` into `toa`.
    GameObject* object(GameWorld* world, const TilePoint& from) const;
    int16_t objects(GameWorld* world, const TilePoint& from, TargetObjectArray& toa) const;
    // Actor targets: the same for actors; `actors` starts from an empty array.
    GameObject* actor(GameWorld* world, const TilePoint& from) const;
    int16_t actors(GameWorld* world, const TilePoint& from, TargetActorArray& taa) const;
};
static_assert(sizeof(Target) <= 10, "a target fits its holders' storage");

struct LocationTarget : Target {
    explicit LocationTarget(const TilePoint& loc);
};
struct SpecificTileTarget : Target {
    explicit SpecificTileTarget(uint16_t tileID);
};
struct TilePropertyTarget : Target {
    explicit TilePropertyTarget(int16_t tileProp);
};
struct SpecificMetaTileTarget : Target {
    explicit SpecificMetaTileTarget(MetaTileID metaID);
};
struct MetaTilePropertyTarget : Target {
    explicit MetaTilePropertyTarget(int16_t metaProp);
};
struct SpecificObjectTarget : Target {
    explicit SpecificObjectTarget(ObjectID obj);
};
struct ObjectPropertyTarget : Target {
    explicit ObjectPropertyTarget(int16_t objProp);
};
struct SpecificActorTarget : Target {
    // Nothing for no actor.
    explicit SpecificActorTarget(ObjectID actor);
};
struct ActorPropertyTarget : Target {
    explicit ActorPropertyTarget(int16_t actorProp);
};

// A target in a saved record: the type word, then the values the type uses.
// One read back that names no type, or names an actor that is none, is a
// damaged saved game. A location lies in the world of `owner`, the actor that
// seeks it; an object or an actor is one in play.
void describe(ChunkIO& io, Target& target, ObjectID owner);
