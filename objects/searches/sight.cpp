/*
 * Finds what a box placed at a point would run into, and decides whether sight passes between
 * objects and places. The collision search gathers nearby objects and compares boxes, while the
 * sight tests first work out eye points and then check the terrain along the line between them.
 * Sizes come from the prototype in both cases, and an object without one counts as a point.
 */
#include "objects/searches/sight.h"

#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"

namespace {

// How far beyond the object's own radius the collision search looks for
// others, whose radius it does not know in advance.
constexpr int16_t kCollisionMargin = 32;
// An actor's feet may overlap low things it steps over.
constexpr int16_t kActorStepHeight = 8;

struct Size {
    int16_t radius = 0, height = 0;
};

Size sizeOf(const GameObject* obj) {
    const ProtoObj* p = obj->proto();
    return p ? Size{p->radius, p->height} : Size{};
}

// The start's context must be the id of a world, since the cast is not checked. Any kind left
// after masking blocks the view: with transparent 0x6, terrain 0x5 leaves 0x1.
bool sightLine(const Location& from, const TilePoint& to, uint32_t transparent) {
    const auto* world = static_cast<const GameWorld*>(GameObject::objectAddress(from.context));
    return (lineTerrain(world->mapNum, from, to, ~transparent) & ~transparent) == 0;
}

}  // namespace

// Returns the first hit in the iterator's order, which need not be the nearest.
GameObject* checkObjectCollision(GameObject* obj, GameWorld* world, const TilePoint& point) {
    const Size size = sizeOf(obj);
    const int32_t minU = point.u - size.radius, maxU = point.u + size.radius;
    const int32_t minV = point.v - size.radius, maxV = point.v + size.radius;
    const int32_t bottom = point.z + (isActor(obj) ? kActorStepHeight : 0);
    const int32_t top = point.z + size.height;
    VERIFY_TEXT(isWorld(world), "isWorld( searchWorld )");
    CircularObjectIterator iter(world, point, int16_t(size.radius + kCollisionMargin));
    GameObject* other = nullptr;
    for (iter.first(&other); other; iter.next(&other)) {
        if (other == obj)
            continue;
        const Size s = sizeOf(other);
        const TilePoint& at = other->location;
        // Touching is not a collision. An actor at z 0 has its bottom at 8, so a thing at z 0 with
        // height 8 is passed over.
        if (at.z >= top || bottom >= at.z + s.height)
            continue;
        if (at.u + s.radius <= minU || at.u - s.radius >= maxU || at.v + s.radius <= minV ||
            at.v - s.radius >= maxV)
            continue;
        if (isActor(other) && actorVitality(other) <= 0)
            continue;
        return other;
    }
    return nullptr;
}

bool objectEyePoint(const GameObject* obj, Location& eye) {
    bool inWorld;
    eye = obj->getWorldLocation(inWorld);
    if (!inWorld)
        return false;
    // Multiplying before dividing keeps precision: height 60 gives 420 / 8 = 52, while 60 / 8 * 7
    // would give 49.
    eye.z = int16_t(eye.z + sizeOf(obj).height * 7 / 8);
    return true;
}

bool lineOfSight(const GameObject* obj1, const GameObject* obj2, uint32_t transparent) {
    Location eye1, eye2;
    // Eyes in different worlds have no line between them, so the contexts must match before the
    // terrain is asked.
    if (!objectEyePoint(obj1, eye1) || !objectEyePoint(obj2, eye2) || eye1.context != eye2.context)
        return false;
    return sightLine(eye1, eye2, transparent);
}

// The line is traced in the eye's world and the context of loc is not compared, so the caller must
// pass a place in that world.
bool lineOfSightToLocation(const GameObject* obj, const Location& loc, uint32_t transparent) {
    Location eye;
    if (!objectEyePoint(obj, eye))
        return false;
    return sightLine(eye, loc, transparent);
}

bool objectIsObscured(const GameObject* obj) {
    if (isActor(obj) || isWorld(obj))
        return false;
    return isObjectHidden(obj);
}
