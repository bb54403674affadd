// The walk starters and the changes of a walk under way: walks to a place
// along a path or straight, wanders within the world or a tether, new
// targets, and the ends of a walk or a talk. A walk toward a point past the
// map's edge walks to the edge: its goal is held on the map, where a saved
// game keeps every place.
#include "actors/record/actor.h"
#include "motion/motion.h"
#include "motion/motionstart.h"
#include "motion/paths/pathrequest.h"
#include "objects/neighbours/actors.h"
#include "objects/store/references.h"

namespace {

constexpr int16_t kRunAnimation = 5;

// Running needs a run animation; without one the actor walks.
uint16_t runFlag(Actor* a, bool run) {
    return run && actorHasAnimation(a, kRunAnimation) ? motionRun : 0;
}

enum class Walk { path, direct, wander };

// The steps the four walk starters share, up to the request for a path; null
// when the walk is not started (no task, an uninterruptable motion runs, or
// the actor cannot move).
MotionTask* beginWalk(Actor* a, Walk kind, uint16_t flags, bool& started) {
    started = false;
    MotionTask* t = MotionTask::newTask(a);
    if (!t || t->isUninterruptable() || a->isIncapacitated())
        return t;
    if (kind != Walk::path) {
        abortPathRequest(t);
        t->pathRequest = nullptr;
    }
    unstickObject(a);
    t->resumeType = t->motionType = motionWalk;
    t->pathIndex = t->pathCount = 0;
    t->runDelay = kWalkRunDelay;
    t->flags = flags;
    t->counter = 0;
    started = true;
    return t;
}

bool walkToPlace(Actor* a, Walk kind, const TilePoint& where, bool run, bool canWander) {
    bool started;
    const uint16_t flags = kind == Walk::path ? motionPathFind | motionReset : motionReset;
    MotionTask* t = beginWalk(a, kind, flags, started);
    if (!started)
        return t != nullptr;
    t->immediateLocation = t->finalTarget = heldOnMap(a, where);
    t->flags |= runFlag(a, run) | (canWander ? motionStuckWanders : 0);
    if (kind == Walk::path)
        requestPath(t, pathSearchBudget(a));
    return true;
}

}  // namespace

bool MotionTask::walkTo(Actor* actor, const TilePoint& where, bool run, bool canWander) {
    return walkToPlace(actor, Walk::path, where, run, canWander);
}

bool MotionTask::walkToDirect(Actor* actor, const TilePoint& where, bool run, bool canWander) {
    return walkToPlace(actor, Walk::direct, where, run, canWander);
}

bool MotionTask::wander(Actor* actor, bool run) {
    bool started;
    MotionTask* t = beginWalk(actor, Walk::wander, motionWander | motionReset, started);
    if (!started)
        return t != nullptr;
    t->immediateLocation = NowherePoint;
    t->flags |= runFlag(actor, run);
    requestWanderPath(t, pathSearchBudget(actor));
    return true;
}

bool MotionTask::tetheredWander(Actor* actor, const TileRegion& region, bool run) {
    bool started;
    MotionTask* t =
        beginWalk(actor, Walk::wander, motionTethered | motionWander | motionReset, started);
    if (!started)
        return t != nullptr;
    t->immediateLocation = NowherePoint;
    t->tetherMinU = region.min.u;
    t->tetherMinV = region.min.v;
    t->tetherMaxU = region.max.u;
    t->tetherMaxV = region.max.v;
    t->flags |= runFlag(actor, run);
    requestWanderPath(t, pathSearchBudget(actor));
    return true;
}

void MotionTask::changeTarget(const TilePoint& where, bool run) {
    if (resumeType != motionWalk)
        return;
    abortPathRequest(this);
    pathRequest = nullptr;
    immediateLocation = finalTarget = heldOnMap(object, where);
    pathIndex = pathCount = 0;
    counter = 0;
    Actor* a = asActor(object);
    flags = uint16_t(motionPathFind | motionReset | (flags & motionStuckWanders) |
                     (a ? runFlag(a, run) : 0));
    requestPath(this, pathSearchBudget(object));
}

void MotionTask::changeDirectTarget(const TilePoint& where, bool run) {
    if (resumeType != motionWalk)
        return;
    immediateLocation = finalTarget = heldOnMap(object, where);
    Actor* a = asActor(object);
    flags =
        uint16_t((flags & ~(motionPathFind | motionRun)) | motionReset | (a ? runFlag(a, run) : 0));
}

void MotionTask::finishWalking() {
    if (motionType == motionWalk)
        remove(motionInterrupted);
}

void MotionTask::finishTalking() {
    if (motionType != motionTalk)
        return;
    if (Actor* a = asActor(object); a && actorHasAppearance(a))
        a->setAnimation(0, 0);
    remove(motionInterrupted);
}
