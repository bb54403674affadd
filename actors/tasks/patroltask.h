// The patrol-route task: an actor walks a patrol route from waypoint to
// waypoint, standing a while at one waypoint in four, until the route ends
// or it reaches the waypoint it was told to end at.
#pragma once

#include <cstdint>

#include "actors/assignments/patrol.h"
#include "actors/tasks/task.h"

class FollowPatrolRouteTask : public Task {
public:
    // How near a waypoint counts as there: on its tile, and within this
    // height.
    static constexpr int16_t kArrivalHeight = 16;

    FollowPatrolRouteTask(TaskStack* s, const PatrolRouteIterator& iter, int16_t last = -1)
        : Task(s), patrolIter(iter), lastWayPoint(last) {}
    explicit FollowPatrolRouteTask(FromArchive f) : Task(f), lastWayPoint(-1) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return followPatrolRouteTask; }
    void abortTask() override;
    // Succeeded once the route has ended.
    TaskResult evaluate() override;
    TaskResult update() override;
    bool operator==(const Task& other) const override;

    int16_t gotoWayPoint = NoTask;  // the walk to the waypoint
    PatrolRouteIterator patrolIter;
    int16_t lastWayPoint;  // -1: none
    int16_t paused = 0;
    int16_t counter = 0;
};
