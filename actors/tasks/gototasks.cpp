// Go-to tasks: the walk toward the destination is started, or the walk under
// way retargeted, on every update; the task succeeds when the actor stands
// on the destination.
#include "actors/tasks/gototasks.h"

#include <cstdlib>

#include "actors/tasks/taskrefs.h"
#include "actors/tasks/wandertasks.h"
#include "core/files/chunkio.h"
#include "motion/motion.h"
#include "objects/store/references.h"
#include "world/map/tilegeometry.h"

namespace {

// Looks for a target out of sight every this many calls; looks again for one
// in sight once it moved farther than this.
constexpr int16_t kSightInterval = 16;
constexpr int16_t kRetestDistance = 25;
// A place where the target was seen counts as reached this close.
constexpr int16_t kReachedLastSeen = 4;

}  // namespace

bool GotoTask::fixup() {
    return Task::fixup() && claimSubTask(stack, wander, {wanderTask});
}

void GotoTask::describe(ChunkIO& io) {
    Task::describe(io);
    wander = io.ref(FieldKind::TaskSlot, wander, NoTask);
    io.field(prevRunState);
}

// While wandering, the motion belongs to the wander sub-task and goes with it. Otherwise the
// actor's own walk is finished, and a motion that is not a walk is left alone.
void GotoTask::abortTask() {
    if (wander != NoTask) {
        dropSubTask(wander);
    } else if (MotionTask* m = actorMoveTask(actor()); m && m->isWalking()) {
        m->finishWalking();
    }
}

// Arrival means the exact point, height included. The walk or wander is stopped before success is
// reported, so nothing keeps moving the actor afterwards.
TaskResult GotoTask::evaluate() {
    if (actor()->getLocation() == destination()) {
        abortTask();
        return taskSucceeded;
    }
    return taskNotDone;
}

TaskResult GotoTask::update() {
    if (const TaskResult r = evaluate(); r != taskNotDone)
        return r;
    Actor* a = actor();
    // `lineOfSight` must be asked once per update and before `intermediateDestination`: for object
    // targets it advances the look counter and may update or clear the last known place that is
    // read next.
    const TilePoint d = lineOfSight() ? destination() : intermediateDestination();
    if (d == NowherePoint) {
        if (wander == NoTask)
            wander = subTaskID(new WanderTask(stack));
        if (Task* w = subTaskOf(wander))
            w->update();
        return taskNotDone;
    }
    // The walk started below replaces the wander's motion.
    deleteSubTask(wander);
    MotionTask* m = actorMoveTask(a);
    const bool onTile = sameTile(a->getLocation(), d);
    // A walk flagged as wandering is not retargeted; the branch below starts a new one in its
    // place.
    if (m && m->isWalking() && !(m->flags & motionWander)) {
        const bool r = run();
        const TilePoint f = m->finalTarget;
        // On the destination's own tile the walk is aimed at the exact point, which `evaluate`
        // needs for success, so any difference in the target counts here.
        if (onTile) {
            if (f != d || r != prevRunState) {
                prevRunState = r;
                m->changeDirectTarget(d, r);
            }
        } else if (!sameTile(f, d) || std::abs(f.z - d.z) > 16 || r != prevRunState) {
            prevRunState = r;
            m->changeTarget(d, r);
        }
    } else {
        const bool r = run();
        // Remembered so that later updates change the walk only when the wish to run differs from
        // what it was given.
        prevRunState = r;
        if (onTile)
            MotionTask::walkToDirect(a, d, r, true);
        else
            MotionTask::walkTo(a, d, r, true);
    }
    return taskNotDone;
}

void GotoLocationTask::describe(ChunkIO& io) {
    GotoTask::describe(io);
    io.place(targetLoc, placeOwner());
    io.field(runThreshold);
}

bool GotoLocationTask::operator==(const Task& other) const {
    if (other.getType() != gotoLocationTask)
        return false;
    const auto& t = static_cast<const GotoLocationTask&>(other);
    return t.targetLoc == targetLoc && t.runThreshold == runThreshold;
}

// 255 is a special value, not a distance. With a threshold of 48 the actor walks at 48 units and
// runs at 49; with 0 it runs until it is on the spot.
bool GotoLocationTask::run() {
    if (runThreshold == 255)
        return false;
    const TilePoint d = targetLoc - actor()->getLocation();
    return distance2D(d) > runThreshold || std::abs(d.z) > runThreshold;
}

void GotoRegionTask::describe(ChunkIO& io) {
    GotoTask::describe(io);
    io.rectangle(regionMinU, regionMinV, regionMaxU, regionMaxV, placeOwner());
}

bool GotoRegionTask::operator==(const Task& other) const {
    if (other.getType() != gotoRegionTask)
        return false;
    const auto& t = static_cast<const GotoRegionTask&>(other);
    return t.regionMinU == regionMinU && t.regionMinV == regionMinV && t.regionMaxU == regionMaxU &&
           t.regionMaxV == regionMaxV;
}

// Inside the rectangle this is the actor's own location, so `evaluate` succeeds at once; the
// height is always his own and never holds him back. With bounds 10 and 20, 5 becomes 10, 15 stays
// and 25 becomes 19.
TilePoint GotoRegionTask::destination() {
    const TilePoint loc = actor()->getLocation();
    // Clamped as the maxima are reached; a rectangle with no inside ends at
    // its minimum.
    const auto clamp = [](int16_t x, int16_t lo, int16_t hi) {
        return x >= hi ? static_cast<int16_t>(hi - 1) : x < lo ? lo : x;
    };
    return {clamp(loc.u, regionMinU, regionMaxU), clamp(loc.v, regionMinV, regionMaxV), loc.z};
}

bool GotoObjectTargetTask::fixup() {
    return GotoTask::fixup() && (target == Nothing || getTarget());
}

void GotoObjectTargetTask::describe(ChunkIO& io) {
    GotoTask::describe(io);
    io.place(lastTestedLoc, placeOwner());
    io.field(sightCtr);
    io.field(flags);
    io.place(lastKnownLoc, placeOwner());
    target = io.ref(FieldKind::Thing, target, Nothing);
}

// Comparing with getType() lets object and actor go-tos share this code without ever equalling
// each other. The inSight bit is masked out because it changes while the task runs.
bool GotoObjectTargetTask::operator==(const Task& other) const {
    if (other.getType() != getType())
        return false;
    const auto& t = static_cast<const GotoObjectTargetTask&>(other);
    return (t.flags & track) == (flags & track) && t.target == target;
}

// It goes on to where it last saw the target, and wanders there.
void GotoObjectTargetTask::forget(ObjectID gone) {
    if (target == gone)
        target = Nothing;
}

GameObject* GotoObjectTargetTask::getTarget() const {
    return thingAddress(target);
}

TilePoint GotoObjectTargetTask::destination() {
    const GameObject* obj = getTarget();
    return obj ? obj->getWorldCoords() : NowherePoint;
}

// Not a plain query: it keeps the inSight flag, the look counter and lastKnownLoc up to date, and
// `run` of the actor go-to relies on that flag.
bool GotoObjectTargetTask::lineOfSight() {
    const TilePoint t = destination();
    if (flags & track) {
        flags |= inSight;
        lastKnownLoc = t;
        return true;
    }
    const auto test = [&] {
        flags = senses(actor(), target) ? flags | inSight : flags & ~inSight;
        lastTestedLoc = t;
    };
    // A target in sight stays so without a new look until it has moved more than 25 units from
    // where it was last tested; the actor's own movement does not count.
    if (flags & inSight) {
        if (distance2D(t, lastTestedLoc) > kRetestDistance ||
            std::abs(t.z - lastTestedLoc.z) > kRetestDistance)
            test();
    } else {
        // The counter starts at 0, so the first call looks at once, then the 17th and the 33rd
        // while the target stays out of sight. It stands still while the target is in sight.
        if (sightCtr == 0) {
            sightCtr = kSightInterval;
            test();
        }
        sightCtr--;
    }
    if (flags & inSight) {
        lastKnownLoc = t;
        return true;
    }
    // Clearing the place once the actor is within 4 units makes `update` find nowhere to go, and
    // so wander until a later look succeeds.
    if (lastKnownLoc != NowherePoint &&
        distance2D(lastKnownLoc, actor()->getLocation()) <= kReachedLastSeen)
        lastKnownLoc = NowherePoint;
    return false;
}

GotoActorTask::GotoActorTask(TaskStack* s, Actor* a, bool tracking)
    : GotoObjectTargetTask(s, a->thisID(), tracking) {}

bool GotoActorTask::fixup() {
    return GotoObjectTargetTask::fixup() && (target == Nothing || actorAddress(target));
}

// `update` asks this only when it has a place to go, so an actor out of sight is always run after,
// toward where it was last seen.
bool GotoActorTask::run() {
    if (flags & inSight) {
        const GameObject* obj = getTarget();
        return obj && distance2D(actor()->getLocation(), obj->getLocation()) >= 64;
    }
    return lastKnownLoc != NowherePoint;
}
