// The terrain's effects on an object lying in a world, and its settling onto
// the ground.
#include "objects/neighbours.h"
#include "objects/objects.h"
#include "objects/protos.h"
#include "world/tile.h"

namespace {

// The terrain kinds under a point as bits: the sub-tile's own kind of the
// surface's tile.
uint32_t terrainBits(const TilePoint& p, const TileSurface& surface) {
    const TileInfo* info = surface.info;
    if (!info)
        return 0;
    int su = (p.u >> 2) & 3, sv = (p.v >> 2) & 3;
    uint32_t m = 1u << (su * 4 + sv);
    uint32_t bits = 0;
    if (info->terrainMask & m)
        bits |= 1u << (info->terrainA & 31);
    else
        bits |= 1u << (info->terrainB & 31);
    return bits;
}

constexpr uint16_t kStaysPut = 0x0100;

}  // namespace

void GameObject::updateOnTerrain() {
    TileSurface surface{};
    int16_t ground = objTileSlopeHeight(location, this, &surface);
    ProtoObj* p = proto();
    int32_t height = p ? p->height : 0;
    if (location.z < 0 && height <= 8 - location.z)
        submergedDamage(this);
    uint32_t bits = terrainBits(location, surface);
    if (isActor(thisID()) && (bits & 0x7C000)) {
        if (bits & 0x40000)
            hazardDamageA(this);
        if (bits & 0x30000)
            hazardDamageB(this);
        if (bits & 0x4000)
            hazardDamageC(this);
        if (bits & 0x8000)
            hazardDamageD(this);
    }
    if ((objectFlags & isMoving) || (objectFlags & kStaysPut))
        return;
    if (ground > location.z + 16) {
        unstickObject(this, &surface);
        ground = objTileSlopeHeight(location, this, &surface);
    }
    if (ground < location.z - 8) {
        throwObject(this, {0, 0, 0});
        return;
    }
    updateObjectTAG(this, surface);
    location.z = ground;
}
