// The targets' searches of a world: tiles within about 256 units of the
// point, metatiles within about 1024, objects and actors within 1024 (with
// what they hold), and the one given object or actor.
#include "actors/tasks/target.h"
#include "objects/searches/iterators.h"
#include "world/map/tilegeometry.h"

namespace {

constexpr int16_t kObjectSearchRadius = 1024;
constexpr int16_t kSpecificReach = 1024;

int16_t distanceFrom(const TilePoint& from, int32_t u, int32_t v) {
    return quickDistance2D({int16_t(u - from.u), int16_t(v - from.v)});
}

int32_t clamp(int32_t x, int32_t lo, int32_t hi) {
    return x < lo ? lo : x > hi ? hi : x;
}

bool isTileTarget(int16_t type) {
    return type == Target::specificTile || type == Target::tileProperty;
}
bool isMetaTileTarget(int16_t type) {
    return type == Target::specificMetaTile || type == Target::metaTileProperty;
}
bool isSpecificThing(int16_t type) {
    return type == Target::specificObject || type == Target::specificActor;
}

// Every sought tile near `from`, as the point of the tile nearest to it on
// the tile's surface, with that point's distance.
template <class Visit>
void searchTiles(const Target& target, GameWorld* world, const TilePoint& from, Visit visit) {
    const TileRegion region{{int16_t((from.u - 256) >> 4), int16_t((from.v - 256) >> 4), 0},
                            {int16_t((from.u + 270) >> 4), int16_t((from.v + 270) >> 4), 0}};
    TileIterator tiles(world->mapNum, region);
    TilePoint tile;
    TileSurface surface{};
    for (TileInfo* info = tiles.first(tile, &surface); info; info = tiles.next(tile, &surface)) {
        if (!target.isTarget(surface))
            continue;
        const int32_t u = clamp(from.u, tile.u * 16, tile.u * 16 + 15);
        const int32_t v = clamp(from.v, tile.v * 16, tile.v * 16 + 15);
        visit(TilePoint{int16_t(u), int16_t(v), int16_t(surface.height)}, distanceFrom(from, u, v));
    }
}

// The same for metatiles; the point keeps the height of `from`.
template <class Visit>
void searchMetaTiles(const Target& target, GameWorld* world, const TilePoint& from, Visit visit) {
    const TileRegion region{{int16_t((from.u - 1024) >> 7), int16_t((from.v - 1024) >> 7), 0},
                            {int16_t((((from.u + 1039) >> 4) + 7) >> 3),
                             int16_t((((from.v + 1039) >> 4) + 7) >> 3), 0}};
    MetaTileIterator metaTiles(world->mapNum, region);
    TilePoint origin;
    for (MetaTile* meta = metaTiles.first(&origin); meta; meta = metaTiles.next(&origin)) {
        if (!target.isTarget(meta, world->mapNum, {origin.u, origin.v}))
            continue;
        const int32_t u = clamp(from.u, origin.u * 16, origin.u * 16 + 127);
        const int32_t v = clamp(from.v, origin.v * 16, origin.v * 16 + 127);
        visit(TilePoint{int16_t(u), int16_t(v), from.z}, distanceFrom(from, u, v));
    }
}

// The place nearest to `from` of those a search gives; the first of equal
// distance wins.
template <class Search>
TilePoint nearestPlace(Search search) {
    uint16_t best = 65535;
    TilePoint found = NowherePoint;
    search([&](const TilePoint& place, int16_t dist) {
        if (uint16_t(dist) < best) {
            best = uint16_t(dist);
            found = place;
        }
    });
    return found;
}

// Each object of the world within the search radius, at a distance above 0.
// The iterator refuses a search world that is none.
template <class Visit>
void forObjectsNear(GameWorld* searchWorld, const TilePoint& from, Visit visit) {
    CircularObjectIterator it(searchWorld, from, kObjectSearchRadius);
    GameObject* obj;
    int16_t dist;
    for (ObjectID id = it.first(&obj, dist); id != Nothing; id = it.next(&obj, dist))
        if (dist > 0)
            visit(obj, dist);
}

// Each sought object held by `holder`, at any depth, depth first.
template <class Visit>
void forSoughtContents(const Target& target, GameObject* holder, Visit visit) {
    RecursiveContainerIterator contents(holder);
    GameObject* content;
    for (ObjectID id = contents.first(&content); id != Nothing; id = contents.next(&content))
        if (target.isTarget(content))
            visit(content);
}

// The nearest object that is sought or holds a sought object, and the
// sought one; an object sought itself is taken before its contents.
struct NearestObject {
    GameObject* outer = nullptr;
    GameObject* sought = nullptr;
};
NearestObject nearestObject(const Target& target, GameWorld* world, const TilePoint& from) {
    int16_t best = 32767;
    NearestObject found;
    forObjectsNear(world, from, [&](GameObject* obj, int16_t dist) {
        if (dist >= best)
            return;
        GameObject* sought = target.isTarget(obj) ? obj : nullptr;
        if (!sought && obj->childID != Nothing) {
            RecursiveContainerIterator contents(obj);
            GameObject* content;
            for (ObjectID id = contents.first(&content); id != Nothing && !sought;
                 id = contents.next(&content))
                if (target.isTarget(content))
                    sought = content;
        }
        if (sought) {
            best = dist;
            found = {obj, sought};
        }
    });
    return found;
}

// Every sought object near `from` and every sought content, each with the
// object in the world that holds it and that object's distance.
template <class Visit>
void forSoughtObjects(const Target& target, GameWorld* world, const TilePoint& from, Visit visit) {
    forObjectsNear(world, from, [&](GameObject* obj, int16_t dist) {
        if (target.isTarget(obj))
            visit(obj, obj, dist);
        forSoughtContents(target, obj, [&](GameObject* content) { visit(obj, content, dist); });
    });
}

// The given object or actor, when it lies in the world and within reach of
// `from`; null otherwise and for a target of none.
GameObject* specificThing(const Target& target, GameWorld* world, const TilePoint& from) {
    const auto id = ObjectID(target.value[0]);
    if (id == Nothing)
        return nullptr;
    GameObject* obj = GameObject::objectAddress(id);
    const TilePoint loc = obj->getLocation();
    return obj->world() == world && distanceFrom(from, loc.u, loc.v) < kSpecificReach ? obj
                                                                                      : nullptr;
}

int16_t distanceOf(GameObject* obj, const TilePoint& from) {
    const TilePoint loc = obj->getLocation();
    return distanceFrom(from, loc.u, loc.v);
}

}  // namespace

TilePoint Target::where(GameWorld* world, const TilePoint& from) const {
    if (type == location)
        return {value[0], value[1], value[2]};
    if (isTileTarget(type))
        return nearestPlace([&](auto visit) { searchTiles(*this, world, from, visit); });
    if (isMetaTileTarget(type))
        return nearestPlace([&](auto visit) { searchMetaTiles(*this, world, from, visit); });
    GameObject* obj = isSpecificThing(type) ? specificThing(*this, world, from)
                                            : nearestObject(*this, world, from).outer;
    return obj ? obj->getLocation() : NowherePoint;
}

int16_t Target::findNearest(GameWorld* world, const TilePoint& from,
                            TargetLocationArray& tla) const {
    const auto insert = [&](const TilePoint& place, int16_t dist) { tla.insert(place, dist); };
    if (type == location) {
        // Stored whatever the array's capacity.
        tla.entries[0] = {value[0], value[1], value[2]};
        tla.distArray[0] = distanceFrom(from, value[0], value[1]);
        return tla.count = 1;
    }
    if (isTileTarget(type)) {
        searchTiles(*this, world, from, insert);
    } else if (isMetaTileTarget(type)) {
        searchMetaTiles(*this, world, from, insert);
    } else if (isSpecificThing(type)) {
        GameObject* obj = tla.size > 0 ? specificThing(*this, world, from) : nullptr;
        if (!obj)
            return 0;
        tla.entries[0] = obj->getLocation();
        tla.distArray[0] = distanceOf(obj, from);
        return tla.count = 1;
    } else {
        forSoughtObjects(*this, world, from, [&](GameObject* outer, GameObject*, int16_t dist) {
            insert(outer->getLocation(), dist);
        });
    }
    return tla.count;
}

GameObject* Target::object(GameWorld* world, const TilePoint& from) const {
    if (!isObjectTarget())
        return nullptr;
    if (isSpecificThing(type))
        return specificThing(*this, world, from);
    return nearestObject(*this, world, from).sought;
}

int16_t Target::objects(GameWorld* world, const TilePoint& from, TargetObjectArray& toa) const {
    if (!isObjectTarget())
        return 0;
    if (isSpecificThing(type)) {
        GameObject* obj = toa.size > 0 ? specificThing(*this, world, from) : nullptr;
        if (!obj)
            return 0;
        toa.entries[0] = obj;
        toa.distArray[0] = distanceOf(obj, from);
        return toa.count = 1;
    }
    forSoughtObjects(*this, world, from, [&](GameObject*, GameObject* sought, int16_t dist) {
        toa.insert(sought, dist);
    });
    return toa.count;
}

GameObject* Target::actor(GameWorld* world, const TilePoint& from) const {
    return isActorTarget() ? object(world, from) : nullptr;
}

int16_t Target::actors(GameWorld* world, const TilePoint& from, TargetActorArray& taa) const {
    if (!isActorTarget())
        return 0;
    TargetObjectArray found{taa.size, 0, taa.entries, taa.distArray};
    objects(world, from, found);
    return taa.count = found.count;
}
