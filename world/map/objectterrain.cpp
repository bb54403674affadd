// An object on the terrain: the ground under it, whether it may be at a
// point (blocked by the terrain or by another object, able to walk there,
// touching the ground), and the terrain of its footprint.
#include <algorithm>

#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/sight.h"
#include "world/map/terrain.h"

// Failed checks here belong to the terrain's module.
#undef VERIFY_MODULE
#define VERIFY_MODULE "terrain"

namespace {

// The box of a wall test starts this high at the lowest, so that low things
// underfoot are stepped over.
constexpr int16_t kStepOverHeight = 8;
// A drop deeper than this is no place to walk to.
constexpr int16_t kDeepestStepDown = 64;

int16_t worldMap(GameObject* obj) {
    GameWorld* world = obj->world();
    VERIFY_TEXT(world != nullptr, "obj->world()");
    return world->mapNum;
}

// The object's box standing at a point whose bottom is `bottom`.
TileRegion objectBox(const ProtoObj* proto, const TilePoint& pt, int16_t bottom) {
    return {{int16_t(pt.u - proto->radius), int16_t(pt.v - proto->radius), bottom},
            {int16_t(pt.u + proto->radius), int16_t(pt.v + proto->radius),
             int16_t(bottom + proto->height)}};
}

// Another object in the way in the map's world, given out.
int16_t objectBlockage(GameObject* obj, int16_t mapNum, const TilePoint& pt,
                       GameObject** blockObj) {
    auto* world =
        static_cast<GameWorld*>(GameObject::objectAddress(ObjectID(WorldBaseID + mapNum)));
    GameObject* other = checkObjectCollision(obj, world, pt);
    if (!other)
        return blockageNone;
    if (blockObj)
        *blockObj = other;
    return blockageObject;
}

}  // namespace

int16_t mapTileSlopeHeight(const TilePoint& p, int16_t mapNum, GameObject* obj,
                           TileSurface* surface, uint8_t* layer) {
    VERIFY(obj);
    VERIFY(obj->proto());
    return tileSlopeHeight(p, mapNum, obj->proto()->height, surface, layer);
}

int16_t objTileSlopeHeight(const TilePoint& p, GameObject* obj, TileSurface* surface,
                           uint8_t* layer) {
    VERIFY(obj);
    VERIFY(obj->proto());
    return tileSlopeHeight(p, worldMap(obj), obj->proto()->height, surface, layer);
}

int16_t checkBlockedInMap(GameObject* obj, int16_t mapNum, const TilePoint& pt,
                          GameObject** blockObj) {
    if (blockObj)
        *blockObj = nullptr;
    const ProtoObj* proto = obj->proto();
    VERIFY(proto);
    if (!(isActor(obj) && (actorEffectFlags(obj) & effectMask(effectPassesTerrain)))) {
        const TileRegion box = objectBox(proto, pt, std::max(pt.z, kStepOverHeight));
        if (volumeTerrain(mapNum, box) & terrainSolid)
            return blockageTerrain;
    }
    return objectBlockage(obj, mapNum, pt, blockObj);
}

int16_t checkBlocked(GameObject* obj, const TilePoint& pt, GameObject** blockObj) {
    return checkBlockedInMap(obj, worldMap(obj), pt, blockObj);
}

int16_t checkWalkable(GameObject* obj, const TilePoint& pt, GameObject** blockObj) {
    const int16_t mapNum = worldMap(obj);
    const int16_t blocked = checkBlockedInMap(obj, mapNum, pt, blockObj);
    if (blocked != blockageNone)
        return blocked;
    TileSurface surface{};
    const int16_t ground = tileSlopeHeight(pt, mapNum, obj->proto()->height, &surface);
    // No surface: no ground to stand on (`hasGround`).
    if (!surface.info || ground < pt.z - kDeepestStepDown)
        return blockageTerrain;
    if (pointTerrain(surface.info, pt) & terrainUnwalkable)
        return blockageTerrain;
    return blockageNone;
}

int16_t checkContact(GameObject* obj, const TilePoint& pt, GameObject** blockObj) {
    if (blockObj)
        *blockObj = nullptr;
    const int16_t mapNum = worldMap(obj);
    const ProtoObj* proto = obj->proto();
    VERIFY(proto);
    const int32_t mask = volumeTerrain(mapNum, objectBox(proto, pt, pt.z));
    if (mask & terrainSolid)
        return blockageTerrain;
    if ((mask & (terrainFloor | terrainSunken)) &&
        tileSlopeHeight(pt, mapNum, proto->height) >= pt.z)
        return blockageTerrain;
    // Without sunken terrain in the box, nothing lies below height 0.
    if (!(mask & terrainSunken) && pt.z <= 0)
        return blockageTerrain;
    return objectBlockage(obj, mapNum, pt, blockObj);
}

int32_t terrainUnderObject(GameObject* obj, TileSurface& surface) {
    const int16_t mapNum = worldMap(obj);
    const ProtoObj* proto = obj->proto();
    const TilePoint& at = obj->location;
    int32_t mask = volumeTerrain(mapNum, objectBox(proto, at, at.z));
    const int16_t ground = tileSlopeHeight(at, mapNum, proto->height, &surface);
    // Only a triggering cell of an instance under the feet counts.
    if ((mask & terrainTrigger) &&
        !(surface.instance && (surface.ref.flags & TileRef::kTriggerCell) && at.z < ground + 2))
        mask &= ~terrainTrigger;
    return mask;
}
