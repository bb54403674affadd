// The patrol-route task: its walk along the route, its pauses, its end and
// its saved record.
#include "actors/tasks/patroltask.h"

#include <cstdlib>

#include "actors/record/actor.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "actors/tasks/tasktypes.h"
#include "core/files/chunkio.h"
#include "core/random.h"
#include "objects/store/references.h"
#include "world/map/tilegeometry.h"

namespace {

// The walk to a waypoint never runs.
constexpr uint8_t kWalkOnly = 255;

bool onWaypoint(const TilePoint& at, const TilePoint& waypoint) {
    return sameTile(at, waypoint) &&
           std::abs(at.z - waypoint.z) <= FollowPatrolRouteTask::kArrivalHeight;
}

// The route's waypoint, held onto the map of the actor's world: the routes
// come from the world's data, which nothing else checks against the map.
TilePoint waypointOnMap(Actor* a, const PatrolRouteIterator& route) {
    const TilePoint waypoint = *route;
    // NowherePoint is passed on unheld, because update compares the result against it to see that
    // the route has ended.
    return waypoint == NowherePoint ? waypoint : heldOnMap(a, waypoint);
}

}  // namespace

bool FollowPatrolRouteTask::fixup() {
    // The base goes first because it turns the saved stack id into the stack that claimSubTask is
    // given.
    return Task::fixup() && claimSubTask(stack, gotoWayPoint, {gotoLocationTask});
}

void FollowPatrolRouteTask::describe(ChunkIO& io) {
    Task::describe(io);
    gotoWayPoint = io.ref(FieldKind::TaskSlot, gotoWayPoint, NoTask);
    io.field(patrolIter.routeNo);
    io.field(patrolIter.waypoint);
    io.field(patrolIter.mapNum);
    io.field(patrolIter.flags);
    io.field(lastWayPoint);
    io.field(paused);
    io.field(counter);
}

// Also called by update on arrival. The next walk is made only when gotoWayPoint is NoTask, so
// update relies on the id being cleared along with the task.
void FollowPatrolRouteTask::abortTask() {
    dropSubTask(gotoWayPoint);
}

TaskResult FollowPatrolRouteTask::evaluate() {
    return *patrolIter == NowherePoint ? taskSucceeded : taskNotDone;
}

TaskResult FollowPatrolRouteTask::update() {
    if (paused) {
        const TaskResult r = evaluate();
        if (r == taskNotDone) {
            // The update that finds 0 ends the pause but does not walk yet: a counter of 2 stands
            // for three updates, and the fourth walks on.
            if (counter != 0)
                counter--;
            else
                paused = 0;
        }
        return r;
    }

    TilePoint waypoint = waypointOnMap(actor(), patrolIter);
    if (waypoint == NowherePoint)
        return taskSucceeded;
    if (onWaypoint(actor()->getLocation(), waypoint)) {
        abortTask();
        // Tested before the iterator moves on, while it still names the waypoint just reached.
        if (lastWayPoint != -1 && lastWayPoint == patrolIter.waypoint)
            return taskSucceeded;
        ++patrolIter;
        waypoint = waypointOnMap(actor(), patrolIter);
        if (waypoint == NowherePoint)
            return taskSucceeded;
        if (qzv2::rand() % 4 == 0) {
            paused = 1;
            // Half the sum of two draws from 0 to 63 favours middling pauses over very short or
            // long ones: 10 and 41 give 25.
            const int first = qzv2::rand() % 64;
            counter = static_cast<int16_t>((first + qzv2::rand() % 64) / 2);
            return taskNotDone;
        }
    }

    if (gotoWayPoint == NoTask) {
        gotoWayPoint = subTaskID(new GotoLocationTask(stack, waypoint, kWalkOnly));
        // With no task slot free the actor stays put, and the next update tries again.
        if (gotoWayPoint == NoTask)
            return taskNotDone;
    }
    // The walk's result is not used: arrival is judged from the actor's own position at the next
    // update.
    subTaskOf(gotoWayPoint)->update();
    return taskNotDone;
}

// The walk and the pause are left out, so a task standing at a waypoint equals one still walking
// to it on the same route.
bool FollowPatrolRouteTask::operator==(const Task& other) const {
    if (other.getType() != followPatrolRouteTask)
        return false;
    const auto& o = static_cast<const FollowPatrolRouteTask&>(other);
    return o.patrolIter.routeNo == patrolIter.routeNo &&
           o.patrolIter.waypoint == patrolIter.waypoint &&
           o.patrolIter.mapNum == patrolIter.mapNum && o.patrolIter.flags == patrolIter.flags &&
           o.lastWayPoint == lastWayPoint;
}

Task* newFollowPatrolRouteTask(TaskStack* stack, const PatrolRouteIterator& route,
                               int16_t endingWayPoint) {
    return new FollowPatrolRouteTask(stack, route, endingWayPoint);
}
