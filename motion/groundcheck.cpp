// The ground check of a moving object: whether it stands at a point, steps
// onto the ground there, slides off an edge, falls, sinks into shallow water
// or rises out of deep water.
#include <cstdlib>

#include "motion/motionupdate.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "world/map/terrain.h"

namespace {

// Objects that the terrain neither lifts nor drops.
constexpr uint16_t kUnsettled = 0x0100;

// The ground within 8 below or 16 above: the object stands on it, or a
// walker in deep water starts to rise to it.
bool standOn(MotionTask& t, TilePoint& p, int16_t h) {
    GameObject* obj = t.object;
    if (t.motionType == motionWalk && (t.flags & motionSubmerged) && h > p.z) {
        // The height to rise to is kept as a place: the spot where the
        // walker rises, never a wander's or a direction walk's nowhere with
        // a height, which no saved game can hold.
        t.motionType = motionRise;
        obj->moveWithinParent(p);
        const TilePoint at = obj->getLocation();
        t.immediateLocation = {at.u, at.v, h};
        return true;
    }
    if (h > p.z + 16) {
        unstickObject(obj);
        h = objTileSlopeHeight(p, obj);
    }
    p.z = h;
    return false;
}

// Nothing holds the object up at `below`: a walker in shallow water only
// sinks there, anything else falls.
bool dropTo(MotionTask& t, TilePoint& p, const TilePoint& below, int16_t ground) {
    if (t.motionType == motionWalk && p.z <= 8 && ground < 0) {
        p = below;
        return false;
    }
    t.motionType = motionThrown;
    t.object->moveWithinParent(below);
    return true;
}

}  // namespace

bool groundCheck(MotionTask& t, TilePoint& p, TileSurface& surface) {
    GameObject* obj = t.object;
    const int16_t h = objTileSlopeHeight(p, obj, &surface);
    if (obj->objectFlags & kUnsettled)
        return false;
    const TilePoint moved = p - obj->getLocation();
    t.velocity = {int16_t(moved.u * 2 / 3), int16_t(moved.v * 2 / 3), int16_t(moved.z * 2 / 3)};
    if (h >= p.z - 8)
        return standOn(t, p, h);

    const TilePoint below{p.u, p.v, int16_t(p.z - 1)};
    if (checkContact(obj, below) == blockageNone)
        return dropTo(t, p, below, h);

    // Supported just below: an edge it may slide off on one side.
    const int16_t r = obj->proto()->radius;
    const TilePoint sides[4] = {{r, 0, 0}, {int16_t(-r), 0, 0}, {0, r, 0}, {0, int16_t(-r), 0}};
    for (const TilePoint& side : sides) {
        const TilePoint edge = below + side;
        if (checkBlocked(obj, edge) == blockageNone && checkContact(obj, edge) == blockageNone)
            return dropTo(t, p, edge, h);
    }
    // Held up on all sides: ground near its height beside it.
    for (const TilePoint& side : sides) {
        TilePoint beside = p + side;
        const int16_t hs = objTileSlopeHeight(beside, obj, &surface);
        if (hs >= p.z - 8 && hs <= p.z + 16) {
            p = beside;
            return standOn(t, p, hs);
        }
    }
    obj->moveWithinParent(below);
    unstickObject(obj);
    p = obj->getLocation();
    return true;
}
