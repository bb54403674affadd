// The patrol-route task on the demo's route 0 of the village, (920, 552),
// (920, 680), (970, 680), (970, 552): the waypoints it reaches walking either
// way, its end at the route's end or at its last waypoint, the arrival test,
// and its pauses.
#include <vector>

#include "actors/tasks/patroltask.h"
#include "core/random.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

class PatrolTaskTest : public ActorStoreTest {
protected:
    void SetUp() override {
        ActorStoreTest::SetUp();
        stack = newTaskStack(beast(), kTaskEvalRate);
    }
    static Actor* beast() { return actorAt(kBeast); }
    static void place(const TilePoint& at) { beast()->move(Location{at, WorldBaseID}); }

    // The waypoints the beast arrives at when it is put on each waypoint in
    // turn, up to `most` arrivals; `ended` tells whether the task succeeded.
    std::vector<int16_t> arrivals(FollowPatrolRouteTask& task, int most, bool& ended) {
        std::vector<int16_t> reached;
        ended = false;
        while (int(reached.size()) < most) {
            place(*task.patrolIter);
            reached.push_back(task.patrolIter.waypoint);
            TaskResult r = task.update();
            while (r == taskNotDone && task.paused)
                r = task.update();
            if (r == taskSucceeded) {
                ended = true;
                break;
            }
        }
        return reached;
    }

    TaskStack* stack = nullptr;
};

TEST_F(PatrolTaskTest, APatrolWalksTheRouteEitherWayToItsEndOrItsLastWaypoint) {
    const struct {
        const char* what;
        uint8_t flags;
        int16_t start, last;
        std::vector<int16_t> reached;
        bool ended;
    } cases[] = {
        {"forwards to the end", 0, 0, -1, {0, 1, 2, 3}, true},
        {"backwards to the end", patrolRouteReverse, 3, -1, {3, 2, 1, 0}, true},
        {"forwards to waypoint 2", 0, 0, 2, {0, 1, 2}, true},
        {"backwards to waypoint 1", patrolRouteReverse, 3, 1, {3, 2, 1}, true},
        {"the last waypoint passed at the start is not the end", 0, 1, 0, {1, 2, 3}, true},
        {"round for ever", patrolRouteRepeat, 2, -1, {2, 3, 0, 1, 2, 3, 0, 1, 2}, false},
        {"back and forth for ever",
         patrolRouteAlternate | patrolRouteRepeat,
         0,
         -1,
         {0, 1, 2, 3, 2, 1, 0, 1, 2},
         false},
        {"back and forth once", patrolRouteAlternate, 1, -1, {1, 2, 3, 2, 1, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FollowPatrolRouteTask task(stack, PatrolRouteIterator(0, 0, c.flags, c.start), c.last);
        bool ended;
        EXPECT_EQ(arrivals(task, 9, ended), c.reached);
        EXPECT_EQ(ended, c.ended);
        task.abortTask();
    }
}

TEST_F(PatrolTaskTest, APatrolOnARouteThatHasEndedSucceedsAtOnce) {
    PatrolRouteIterator over(0, 0, 0, 3);
    ++over;
    FollowPatrolRouteTask task(stack, over);
    EXPECT_EQ(task.evaluate(), taskSucceeded);
    EXPECT_EQ(task.update(), taskSucceeded);
    FollowPatrolRouteTask noRoute(stack, PatrolRouteIterator(0, 7, 0));
    EXPECT_EQ(noRoute.evaluate(), taskSucceeded);
}

// The beast arrives on the tile of waypoint 0, (920, 552, 0), within 16 in
// height; an arrival moves the patrol on to waypoint 1.
TEST_F(PatrolTaskTest, ArrivalIsOnTheWaypointsTileWithin16InHeight) {
    const struct {
        TilePoint at;
        bool arrives;
    } cases[] = {
        {{920, 552, 0}, true},    {{912, 544, 16}, true}, {{927, 559, -16}, true},
        {{911, 552, 0}, false},   {{920, 560, 0}, false}, {{920, 552, 17}, false},
        {{920, 552, -17}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << +c.at.u << ", " << +c.at.v << ", " << +c.at.z);
        place(c.at);
        qzv2::srand(1);
        FollowPatrolRouteTask task(stack, PatrolRouteIterator(0, 0, 0, 0));
        EXPECT_EQ(task.update(), taskNotDone);
        EXPECT_EQ(task.patrolIter.waypoint, c.arrives ? 1 : 0);
    }
}

// An arrival pauses when the roll is 0 modulo 4; a pause of n keeps the
// actor standing for n + 1 calls, and evaluation goes on meanwhile.
TEST_F(PatrolTaskTest, APauseOfNStandsForNPlusOneCalls) {
    place({920, 552, 0});
    seedNextRoll([](int roll) { return roll % 4 == 0; });
    FollowPatrolRouteTask task(stack, PatrolRouteIterator(0, 0, 0, 0));
    EXPECT_EQ(task.update(), taskNotDone);
    ASSERT_EQ(task.paused, 1);
    const int16_t n = task.counter;
    EXPECT_LE(n, 63);
    int standing = 0;
    while (task.paused) {
        EXPECT_EQ(task.update(), taskNotDone);
        standing++;
    }
    EXPECT_EQ(standing, n + 1);
    EXPECT_EQ(task.patrolIter.waypoint, 1);
}

}  // namespace
