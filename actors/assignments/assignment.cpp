// Assignments in the actor's buffer: making and deleting them, their window
// of the day and their own tests, and the task each starts.
#include "actors/assignments/assignment.h"

#include <cstddef>
#include <cstring>

#include "actors/tasks/tasktypes.h"
#include "core/errors/errors.h"
#include "core/time/calender.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "assign"

namespace {

// The stay-near-actor task keeps at least this far from its actor.
constexpr int16_t kStayNearActorMinRange = 12;

// The actor's buffer for a new assignment, started now, or null when it
// holds one already.
template <class A>
A* allocate(Actor* a, AssignmentType type, uint16_t endTime) {
    VERIFY_TEXT(sizeof(A) <= sizeof a->assignmentBuf, "sz <= sizeof( assignmentBuf )");
    // An actor holds one assignment at a time. A second request gets null before anything is
    // written, so the running order stays as it was.
    if (a->flags & actorFlagHasAssignment)
        return nullptr;
    a->flags |= actorFlagHasAssignment;
    std::memset(a->assignmentBuf, 0, sizeof a->assignmentBuf);
    A* as = reinterpret_cast<A*>(a->assignmentBuf);
    // The kind is stored one higher than the type, so a patrol route (type 0) is stored as 1. A
    // zeroed word would read back through getType() as -1, which matches no assignment type.
    as->kind = static_cast<uint32_t>(type + 1);
    as->startTime = assignmentTimeOfDay();
    as->endTime = endTime;
    return as;
}

// Reads the first value of the target as an object ID, which holds only for a target naming a
// specific actor. The creators of hunt-to-kill orders ensure that through checkActorTarget().
Actor* targetActor(const Target& t) {
    return actorAddress(static_cast<ObjectID>(t.value[0]));
}

void checkActorTarget(Actor* a, const Target& t) {
    const auto id = static_cast<ObjectID>(t.value[0]);
    VERIFY_TEXT(t.getType() == Target::specificActor && isActor(id) && actorAddress(id) != a,
                "isActor( a ) && a != getActor()");
}

Task* createPatrolTask(PatrolRouteAssignment* as, TaskStack* stack) {
    Actor* a = as->getActor();
    int16_t s = as->startingWayPoint;
    // The given starting waypoint is used once. When the stack is rebuilt later, after a fight for
    // example, the -1 makes the patrol resume at the segment nearest to where the actor then
    // stands instead of going back to the first start.
    as->startingWayPoint = -1;
    GameWorld* world = a->world();
    const auto mapNum = static_cast<uint8_t>(world ? world->mapNum : 0);
    if (s == -1)
        s = nearestSegmentEnd(patrolRoutesOf(mapNum), as->routeNo, as->routeFlags, a->location);
    const PatrolRouteIterator route(mapNum, as->routeNo, as->routeFlags, s);
    return newFollowPatrolRouteTask(stack, route, as->endingWayPoint);
}

// Picks the task by the stored kind, and each downcast relies on that kind matching the fields
// written in the buffer. An unknown kind, like a task that could not be made, gives null, and
// createTaskStack() then gives the stack back.
Task* createTask(Assignment* as, TaskStack* stack) {
    switch (as->getType()) {
        case patrolRouteAssignment:
            return createPatrolTask(static_cast<PatrolRouteAssignment*>(as), stack);
        case stayNearLocationAssignment: {
            auto* s = static_cast<StayNearLocationAssignment*>(as);
            return newHuntToBeNearLocationTask(stack, s->target(), s->range);
        }
        case stayNearActorAssignment: {
            auto* s = static_cast<StayNearActorAssignment*>(as);
            return newHuntToBeNearActorTask(stack, s->target(), s->range, s->track != 0);
        }
        case huntToKillAssignment: {
            auto* h = static_cast<HuntToKillAssignment*>(as);
            return newHuntToKillTask(stack, h->target(), (h->flags & kHuntTrack) != 0);
        }
        case tetheredWanderAssignment: {
            auto* t = static_cast<TetheredWanderAssignment*>(as);
            return newTetheredWanderTask(stack, t->minU, t->minV, t->maxU, t->maxV);
        }
        case attendAssignment: {
            const auto obj = static_cast<ObjectID>(static_cast<AttendAssignment*>(as)->obj);
            return newAttendTask(stack, obj == Nothing ? nullptr : GameObject::objectAddress(obj));
        }
        default:
            return nullptr;
    }
}

// Where the target lies seen from the actor.
TilePoint targetPlace(TargetAssignment* as) {
    Actor* a = as->getActor();
    return as->target().where(a->world(), a->location);
}

}  // namespace

// Measures the distance from `at` to each segment of the route and returns the waypoint at the end
// the walker is heading for. A route without waypoints gives -1, as the loop never runs.
int16_t nearestSegmentEnd(const PatrolRouteList* list, int16_t route, uint8_t routeFlags,
                          const TilePoint& at) {
    if (!list || route < 0 || route >= list->routeCount)
        return -1;
    const int16_t n = list->waypointCount(route);
    int16_t s = -1;
    uint16_t best = 65535;
    for (int16_t i = 0; i < n; i++) {
        // The route is a closed loop, so the last waypoint is joined to the first. With 4
        // waypoints, segment 3 runs from 3 to 0: if it is nearest, a forward walk starts at 0 and
        // a reverse walk at 3.
        const auto next = static_cast<int16_t>((i + 1) % n);
        const auto d = static_cast<uint16_t>(
            lineDistance(at, list->waypoint(route, i), list->waypoint(route, next)));
        // The strict comparison keeps the earlier of two equally near segments.
        if (d < best) {
            best = d;
            s = (routeFlags & patrolRouteReverse) ? i : next;
        }
    }
    return s;
}

uint16_t assignmentTimeOfDay() {
    return calender.timeOfDay();
}

// The buffer lies at a fixed place of the record (actor.h checks it).
Actor* Assignment::getActor() {
    // Steps back from the buffer to the start of the record that holds it. This works only on an
    // assignment lying in an actor's buffer; called on a copy elsewhere it would yield a pointer
    // to unrelated memory.
    constexpr std::ptrdiff_t kBufOffset = 130;
    return reinterpret_cast<Actor*>(reinterpret_cast<uint8_t*>(this) - kBufOffset);
}

Target TargetAssignment::target() const {
    Target t;
    // Copied bytewise because the packed record gives the target no alignment. The caller gets its
    // own copy, so a change to it must be written back with setTarget().
    std::memcpy(&t, targetMem, sizeof t);
    return t;
}

void TargetAssignment::setTarget(const Target& t) {
    std::memcpy(targetMem, &t, sizeof t);
}

// The order's own end is tested first, so a finished patrol or a dead quarry ends it even inside
// its time window.
bool Assignment::isValid() {
    if (getType() == patrolRouteAssignment &&
        (static_cast<PatrolRouteAssignment*>(this)->flags & kRouteCompleted))
        return false;
    if (getType() == huntToKillAssignment) {
        auto* h = static_cast<HuntToKillAssignment*>(this);
        if ((h->flags & kHuntUntilDead) && targetActor(h->target())->isDead())
            return false;
    }
    const uint16_t now = assignmentTimeOfDay();
    if (now < endTime)
        return true;
    // Reached once the end time is not ahead today; only a window that runs past midnight can
    // still be open. With start 1000 and end 200, a time of 1100 is valid here, 100 passed the
    // test above, and 500 fails both. Equal start and end times cover the whole day.
    return startTime >= endTime && now >= startTime;
}

bool Assignment::taskNeeded() {
    switch (getType()) {
        case patrolRouteAssignment:
            return !(static_cast<PatrolRouteAssignment*>(this)->flags & kRouteCompleted);
        case stayNearLocationAssignment: {
            auto* s = static_cast<StayNearLocationAssignment*>(this);
            return !getActor()->inRange(targetPlace(s), s->range);
        }
        case stayNearActorAssignment: {
            auto* s = static_cast<StayNearActorAssignment*>(this);
            const TilePoint loc = targetPlace(s);
            const Actor* a = getActor();
            // The actor is content in a ring around its target: inside the range but not inside
            // the minimum of 12. With a range of 100, a distance of 50 needs no task, while 150 or
            // 5 does.
            return !(a->inRange(loc, s->range) && !a->inRange(loc, kStayNearActorMinRange));
        }
        case huntToKillAssignment: {
            auto* h = static_cast<HuntToKillAssignment*>(this);
            // Without the until-dead flag the hunt asks for a task whatever the state of its
            // target.
            return !(h->flags & kHuntUntilDead) || !targetActor(h->target())->isDead();
        }
        default:
            return true;
    }
}

TaskStack* Assignment::createTaskStack() {
    // Tested before a stack is taken, so an actor already where it should be uses up neither a
    // stack nor a task.
    if (!taskNeeded())
        return nullptr;
    TaskStack* stack = newTaskStack(getActor(), kTaskEvalRate);
    if (!stack)
        return nullptr;
    if (Task* t = createTask(this, stack)) {
        stack->setTask(t);
        return stack;
    }
    // The stack had to exist before its task could be built on it, so it is released here when no
    // task came of it.
    deleteTaskStack(stack);
    return nullptr;
}

void Assignment::setActorTaskStack() {
    TaskStack* stack = createTaskStack();
    if (getActor()->mode == modeNormal)
        ::setActorTaskStack(getActor(), stack);
}

// Only a patrol walked to its end marks its order as done; isValid() then fails and the next
// expiry check removes it. Other orders stand when their task ends, and the actor update may build
// them a new one.
void Assignment::handleTaskCompletion(TaskResult result) {
    if (getType() == patrolRouteAssignment && result == taskSucceeded)
        static_cast<PatrolRouteAssignment*>(this)->flags |= kRouteCompleted;
}

void deleteAssignment(Actor* a) {
    if (!(a->flags & actorFlagHasAssignment))
        return;
    // In the other modes the stack was built for the mode and not for this order, so it is left
    // running.
    if (a->mode == modeNormal && a->curTask != 0)
        abortActorTask(a);
    // Clearing the flag is what frees the buffer; the old bytes stay until allocate() zeroes them
    // for the next order.
    a->flags &= ~actorFlagHasAssignment;
}

void forgetInAssignments(ObjectID gone) {
    for (int32_t i = 0; i < actorCount; i++) {
        Actor* a = actorAt(i);
        Assignment* as = a->getAssignment();
        if (!as)
            continue;
        const int16_t type = as->getType();
        if (type == attendAssignment) {
            auto* attend = static_cast<AttendAssignment*>(as);
            if (attend->obj == gone)
                attend->obj = Nothing;
        } else if (type == stayNearActorAssignment || type == huntToKillAssignment) {
            // isValid() and taskNeeded() look up a hunted actor by this ID, so the order must not
            // outlast the record it names.
            if (ObjectID(static_cast<TargetAssignment*>(as)->target().value[0]) == gone)
                deleteAssignment(a);
        } else if (type == stayNearLocationAssignment) {
            auto* near = static_cast<TargetAssignment*>(as);
            Target t = near->target();
            t.forget(gone);
            // target() returned a copy, so the change reaches the record only through this write.
            near->setTarget(t);
        }
    }
}

void endAssignmentOfWorldLeft(Actor* a) {
    const Assignment* as = a->getAssignment();
    if (!as)
        return;
    switch (as->getType()) {
        case stayNearLocationAssignment:
            // Only a target that is a fixed place loses its meaning with the world. A sought
            // target of another type keeps the order alive.
            if (static_cast<const TargetAssignment*>(as)->target().getType() != Target::location)
                return;
            break;
        case patrolRouteAssignment:
        case tetheredWanderAssignment:
            break;
        default:
            return;
    }
    deleteAssignment(a);
}

bool newPatrolRouteAssignment(Actor* a, uint16_t endTime, int16_t routeNo, uint8_t routeFlags,
                              int16_t startingWayPoint, int16_t endingWayPoint) {
    auto* as = allocate<PatrolRouteAssignment>(a, patrolRouteAssignment, endTime);
    if (!as)
        return false;
    as->routeNo = routeNo;
    as->startingWayPoint = startingWayPoint;
    as->endingWayPoint = endingWayPoint;
    as->routeFlags = routeFlags;
    as->flags = 0;
    return true;
}

bool newStayNearLocationAssignment(Actor* a, uint16_t endTime, const Target& target,
                                   int16_t range) {
    auto* as = allocate<StayNearLocationAssignment>(a, stayNearLocationAssignment, endTime);
    if (!as)
        return false;
    as->setTarget(target);
    as->range = range;
    return true;
}

bool newStayNearActorAssignment(Actor* a, uint16_t endTime, const Target& target, int16_t range,
                                bool track) {
    // Checked before the buffer is claimed, and so even when the actor already has an order and
    // the request will be refused.
    checkActorTarget(a, target);
    auto* as = allocate<StayNearActorAssignment>(a, stayNearActorAssignment, endTime);
    if (!as)
        return false;
    as->setTarget(target);
    as->range = range;
    as->track = track ? 1 : 0;
    return true;
}

bool newHuntToKillAssignment(Actor* a, uint16_t endTime, const Target& target, bool track,
                             bool untilDead) {
    checkActorTarget(a, target);
    auto* as = allocate<HuntToKillAssignment>(a, huntToKillAssignment, endTime);
    if (!as)
        return false;
    as->setTarget(target);
    // Both choices share one byte: tracking until death stores 3, tracking alone 1. createTask()
    // reads the first bit, isValid() and taskNeeded() the second.
    as->flags = static_cast<uint8_t>((track ? kHuntTrack : 0) | (untilDead ? kHuntUntilDead : 0));
    return true;
}

bool newTetheredWanderAssignment(Actor* a, uint16_t endTime, const TileRegion& region) {
    auto* as = allocate<TetheredWanderAssignment>(a, tetheredWanderAssignment, endTime);
    if (!as)
        return false;
    // Only the u and v bounds are kept, so the height of the region plays no part in the tether.
    as->minU = region.min.u;
    as->minV = region.min.v;
    as->maxU = region.max.u;
    as->maxV = region.max.v;
    return true;
}

bool newAttendAssignment(Actor* a, uint16_t endTime, GameObject* obj) {
    auto* as = allocate<AttendAssignment>(a, attendAssignment, endTime);
    if (!as)
        return false;
    as->obj = obj ? obj->thisID() : Nothing;
    return true;
}

void expireAssignments(Actor* a, bool (*ended)(Actor* a)) {
    for (int n = 0; n < kMaxExpiriesPerCheck; n++) {
        Assignment* as = a->getAssignment();
        if (!as || as->isValid())
            return;
        // Deleted before the callback runs, because allocate() refuses a new order while the old
        // one still holds the buffer. The loop then tests whatever order the callback left.
        deleteAssignment(a);
        if (!ended(a))
            return;
    }
}
