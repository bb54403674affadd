// Ballistic flight of falling, thrown and jumping objects and of missiles
// shot at a target. A frame's displacement is taken in sub-steps no longer
// than the object's smaller dimension, so that no collision test skips over
// a thin wall; what it hits makes it bounce, strike or land.
#include <algorithm>
#include <cstdlib>

#include "motion/motionstart.h"
#include "motion/motionupdate.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "world/map/terrain.h"

namespace {

// The remainder of an aimed flight, one unit at a time, so that the flight
// covers its delta exactly in `steps` frames.
void spread(int16_t fraction, int16_t& errorTerm, int16_t steps, int16_t& displacement) {
    if (fraction == 0)
        return;
    errorTerm = int16_t(errorTerm + std::abs(fraction));
    if (errorTerm >= steps) {
        errorTerm = int16_t(errorTerm - steps);
        displacement = int16_t(displacement + (fraction > 0 ? 1 : -1));
    }
}

int16_t bounced(int16_t value, bool blocked) {
    return blocked ? int16_t(-(value / 2)) : int16_t(value * 2 / 3);
}

// The bounce off what the candidate point hit, seen from `pos`: a blocked
// axis reverses at half speed, a free one keeps two thirds; when only the
// diagonal is blocked every axis reverses. True when the z axis was blocked.
bool bounce(MotionTask& t, const TilePoint& pos, const TilePoint& candidate, TilePoint& remaining) {
    GameObject* obj = t.object;
    const bool blockedU = checkBlocked(obj, {candidate.u, pos.v, pos.z}) != blockageNone;
    const bool blockedV = checkBlocked(obj, {pos.u, candidate.v, pos.z}) != blockageNone;
    const bool blockedZ = checkContact(obj, {pos.u, pos.v, candidate.z}) != blockageNone;
    const bool diagonal = !blockedU && !blockedV && !blockedZ;
    const bool axes[3] = {blockedU || diagonal, blockedV || diagonal, blockedZ || diagonal};
    int16_t* velocity[3] = {&t.velocity.u, &t.velocity.v, &t.velocity.z};
    int16_t* rest[3] = {&remaining.u, &remaining.v, &remaining.z};
    for (int axis = 0; axis < 3; axis++) {
        *velocity[axis] = bounced(*velocity[axis], axes[axis]);
        *rest[axis] = bounced(*rest[axis], axes[axis]);
    }
    t.uFraction = t.vFraction = 0;
    if (t.motionType == motionShot && obj->proto()->isMissile())
        obj->missileFacing = missileFacingOf(t.velocity);
    return blockedZ;
}

enum class Hit { flyOn, passThrough, frameEnds };

// A shot that touched an object: its target takes the strike, anything else
// is flown through.
Hit shotTouched(MotionTask& t, GameObject* touched) {
    GameObject* missile = t.object;
    if (touched != t.targetObj)
        return Hit::passThrough;
    const ObjectID shooter = t.shooter ? t.shooter->thisID() : Nothing;
    if (missile->proto()->strike(missile->thisID(), shooter, touched->thisID())) {
        t.remove(motionInterrupted);
        missile->deleteObject();
        return Hit::frameEnds;
    }
    t.targetObj = nullptr;
    return Hit::passThrough;
}

// An actor that came down on something lands, hurt by the speed it fell at,
// on ground (over no ground, on the nearest).
// The ground it hit may lie up to a sub-step below its last free point: it
// lands on it there, rather than hanging above it and falling on from a
// standstill, which would lose the speed of the fall.
void land(MotionTask& t, Actor* a, const TilePoint& pos, const TilePoint& candidate,
          int16_t impact) {
    TileSurface surface{};
    TilePoint at = groundedPlace(a, {pos, a->IDParent()});
    const int16_t ground = objTileSlopeHeight(at, a);
    if (ground < at.z && ground >= candidate.z)
        at.z = ground;
    if (groundCheck(t, at, surface)) {
        updateObjectTAG(a, surface);
        return;
    }
    fallingDamage(a, impact);
    a->moveWithinParent(at);
    if (a->isDead()) {
        updateObjectTAG(a, surface);
        t.remove(motionInterrupted);
        return;
    }
    t.motionType = impact <= 16 ? motionLand : motionLandHard;
    t.flags |= motionReset;
    updateObjectTAG(a, surface);
}

// Anything else comes to rest once it has all but stopped, on ground (over
// no ground, on the nearest); false while it still bounces.
bool cameToRest(MotionTask& t, const TilePoint& pos) {
    const TilePoint& v = t.velocity;
    if (std::abs(v.u) > 1 || std::abs(v.v) > 1 || std::abs(v.z) > 1)
        return false;
    GameObject* obj = t.object;
    TileSurface surface{};
    TilePoint at = groundedPlace(obj, {pos, obj->IDParent()});
    if (!groundCheck(t, at, surface)) {
        obj->moveWithinParent(at);
        t.remove(motionInterrupted);
    }
    updateObjectTAG(obj, surface);
    return true;
}

}  // namespace

void ballisticMotion(MotionTask& t) {
    GameObject* obj = t.object;
    Actor* a = asActor(obj);
    if (a)
        a->actionCounter = kBusyUntilMotionEnds;
    if (t.flags & motionSubmerged)
        t.velocity = {0, 0, -2};
    else
        t.velocity.z = int16_t(t.velocity.z - 2);

    TilePoint remaining = t.velocity;
    spread(t.uFraction, t.uErrorTerm, t.steps, remaining.u);
    spread(t.vFraction, t.vErrorTerm, t.steps, remaining.v);
    const ProtoObj* proto = obj->proto();
    const int16_t size = int16_t(std::max(1, std::min<int>(proto->height, 2 * proto->radius)));
    const int16_t count = int16_t((quickMagnitude(remaining) - 1) / size + 1);
    if (a && quickMagnitude(t.velocity) > 16 && a->isAnimationAvailable(animFall)) {
        if (a->currentAnimation == animFall)
            a->nextAnimationFrame();
        else
            a->setAnimation(animFall, animLoop);
    }

    TilePoint pos = obj->getLocation();
    const bool centre = a && obj == getCenterActor();
    for (int16_t k = count; k >= 1; k--) {
        const TilePoint part = remaining / k;
        remaining = remaining - part;
        const TilePoint candidate = pos + part;
        if (centre && centreActorLadderTest(a, candidate))
            return;
        GameObject* touched = nullptr;
        const int16_t contact = checkContact(obj, candidate, &touched);
        if (contact == blockageNone) {
            pos = candidate;
            continue;
        }
        if (t.motionType == motionShot && contact == blockageObject) {
            if (shotTouched(t, touched) == Hit::frameEnds)
                return;
            pos = candidate;
            continue;
        }
        if (unstickObject(obj))
            return;
        const TilePoint before = t.velocity;
        if (bounce(t, pos, candidate, remaining) && a) {
            land(t, a, pos, candidate, quickMagnitude(before));
            return;
        }
        if (cameToRest(t, pos))
            return;
    }
    obj->moveWithinParent(pos);
}
