/*
 * Tests whether an id names a usable record, and clamps points and rectangles onto a world's map.
 * The id tests build on one another and check the id's kind before any record is read. The
 * overloads taking an object find its world first, then hand over to those taking a world; without
 * a world, nothing is clamped.
 */
#include "objects/store/references.h"

#include <algorithm>

bool isActorInPlay(ObjectID id) {
    if (!isActor(id))
        return false;
    const GameObject* a = GameObject::objectAddress(id);
    return a->protoNum >= 0 && !isLimbo(a->parentID);
}

bool isThingRecord(ObjectID id) {
    return (isObject(id) && !isLimbo(id) && id != Nothing) || isActor(id);
}

bool isObjectInUse(ObjectID id) {
    return isObject(id) && isThingInUse(id);
}

bool isThingInUse(ObjectID id) {
    return isThingRecord(id) && GameObject::objectAddress(id)->protoNum >= 0;
}

GameObject* thingAddress(ObjectID id) {
    return isThingRecord(id) ? GameObject::objectAddress(id) : nullptr;
}

bool isHolderRecord(ObjectID id) {
    return (id != Nothing && isObject(id)) || isActor(id) || isWorld(id);
}

// The step limit makes a chain that loops back on itself end in null instead of running forever.
GameWorld* worldHolding(ObjectID id) {
    // Each step climbs one holder; a sound store has no longer chain than its records.
    for (int32_t steps = 0; steps <= objectCount + actorCount; steps++) {
        if (isWorld(id))
            return static_cast<GameWorld*>(GameObject::objectAddress(id));
        if (!isObject(id) && !isActor(id))
            return nullptr;
        if (isLimbo(id) || id == Nothing)
            return nullptr;
        id = GameObject::objectAddress(id)->parentID;
    }
    return nullptr;
}

TilePoint heldOnMap(const GameWorld& world, const TilePoint& p) {
    // Without this return the upper bound would be below zero, which std::clamp does not allow.
    if (world.sizeU <= 0 || world.sizeV <= 0)
        return p;
    // By value: the point may be a field of a packed record.
    const int16_t u = p.u, v = p.v;
    return {std::clamp(u, int16_t{0}, int16_t(world.sizeU - 1)),
            std::clamp(v, int16_t{0}, int16_t(world.sizeV - 1)), p.z};
}

TilePoint heldOnMap(GameObject* obj, const TilePoint& p) {
    const GameWorld* world = obj ? obj->world() : nullptr;
    return world ? heldOnMap(*world, p) : p;
}

bool isOnMap(const GameWorld& world, const TilePoint& p) {
    const TilePoint held = heldOnMap(world, p);
    return held.u == p.u && held.v == p.v;
}

bool isOnMap(GameObject* obj, const TilePoint& p) {
    const GameWorld* world = obj ? obj->world() : nullptr;
    return !world || isOnMap(*world, p);
}

// The max corner is exclusive, so its last cell is clamped and one added back: on a map 128 wide,
// 120..140 becomes 120..128, and 200..210 becomes 127..128.
TileRegion heldRegionOnMap(const GameWorld& world, const TileRegion& r) {
    const TilePoint first = heldOnMap(world, {r.min.u, r.min.v, 0});
    const TilePoint last = heldOnMap(world, {int16_t(r.max.u - 1), int16_t(r.max.v - 1), 0});
    return {first, {int16_t(last.u + 1), int16_t(last.v + 1), 0}};
}

bool holdRegionOnMap(GameObject* obj, TileRegion& r) {
    const GameWorld* world = obj ? obj->world() : nullptr;
    const TileRegion held = world ? heldRegionOnMap(*world, r) : r;
    // Clamping turns a rectangle off the map into an edge cell outside `r`, so a result that
    // misses `r` means no overlap: 127..128 against 200..210 fails.
    if (held.min.u >= r.max.u || held.min.v >= r.max.v || held.max.u <= r.min.u ||
        held.max.v <= r.min.v)
        return false;
    r = held;
    return true;
}
