// The terrain's effects on an object lying in a world, and its settling onto
// the ground, where there is ground.
#include "world/map/terrain.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"

namespace {

constexpr uint16_t kStaysPut = 0x0100;

}  // namespace

void GameObject::updateOnTerrain() {
    TileSurface surface{};
    int16_t ground = objTileSlopeHeight(location, this, &surface);
    // Found on no ground and not above it (a damaged saved game, a script's
    // move, a walk or a landing that ended there), a thing is set on the
    // nearest ground before its next step, walking or not.
    if (!surface.info && location.z <= ground) {
        moveWithinParent(groundedPlace(this, {location, IDParent()}));
        ground = objTileSlopeHeight(location, this, &surface);
    }
    ProtoObj* p = proto();
    int32_t height = p ? p->height : 0;
    if (location.z < 0 && height <= 8 - location.z)
        submergedDamage(this);
    const int32_t kind = pointTerrain(surface.info, location);
    if (isActor(thisID()) && (kind & terrainHazards)) {
        if (kind & terrainHazardA)
            hazardDamageA(this);
        if (kind & terrainHazardB)
            hazardDamageB(this);
        if (kind & terrainHazardC)
            hazardDamageC(this);
        if (kind & terrainHazardD)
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
