// The demo village's schedules: a new game's villagers and beast name their
// schedule scripts, which give them their assignments (a wander inside a
// rectangle round each villager, the beast's round of route 0 for ever); the
// beast's patrol assignment builds its task stack on the route; the beast's
// first patrol comes from its activation event.
#include <vector>

#include "actors/assignments/assignment.h"
#include "actors/tasks/patroltask.h"
#include "objects/neighbours/script.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

class DemoSchedulesTest : public ActorStoreTest {};

TEST_F(DemoSchedulesTest, TheVillagersWanderAndTheBeastPatrolsByTheirSchedules) {
    // The wanders' rectangles, and the beast's route, first and last
    // waypoints and flags, as the schedules hand them to the built-ins.
    const struct {
        int32_t actor;
        int16_t schedule;
        int16_t type;
        std::vector<int16_t> fields;
    } cases[] = {
        {kVillager, 3, tetheredWanderAssignment, {320, 340, 380, 400}},
        {kVillager + 1, 3, tetheredWanderAssignment, {560, 380, 650, 450}},
        {kBeast, 4, patrolRouteAssignment, {0, -1, -1, patrolRouteRepeat}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actor);
        Actor* a = actorAt(c.actor);
        EXPECT_EQ(+a->schedule, c.schedule);
        ScriptArgs args;
        args.word[3] = int16_t(a->thisID());
        EXPECT_EQ(runScript(uint16_t(a->schedule), args), kScriptFinished);
        Assignment* given = a->getAssignment();
        ASSERT_NE(given, nullptr);
        ASSERT_EQ(given->getType(), c.type);
        EXPECT_EQ(+given->endTime, 0);  // midnight
        std::vector<int16_t> fields;
        if (c.type == tetheredWanderAssignment) {
            const auto* w = static_cast<TetheredWanderAssignment*>(given);
            fields = {w->minU, w->minV, w->maxU, w->maxV};
        } else {
            const auto* p = static_cast<PatrolRouteAssignment*>(given);
            fields = {p->routeNo, p->startingWayPoint, p->endingWayPoint, p->routeFlags};
        }
        EXPECT_EQ(fields, c.fields);
    }
    for (int32_t i = 0; i < kVillager; i++)
        EXPECT_EQ(+actorAt(i)->schedule, 0);
}

// A hostile actor without an assignment attacks and never runs its schedule:
// the beast gets its first patrol when it comes into play, the villagers
// nothing until their schedules run.
TEST_F(DemoSchedulesTest, TheBeastGetsItsPatrolWhenItComesIntoPlay) {
    for (const int32_t actor : {kBeast, kVillager, kVillager + 1}) {
        SCOPED_TRACE(actor);
        Actor* a = actorAt(actor);
        ScriptArgs args;
        const auto self = int16_t(a->thisID());
        args.word[0] = args.word[2] = args.word[3] = self;
        EXPECT_EQ(runObjectMethod(a->thisID(), 45, args), kScriptFinished);
        const Assignment* given = a->getAssignment();
        if (actor != kBeast) {
            EXPECT_EQ(given, nullptr);
            continue;
        }
        ASSERT_NE(given, nullptr);
        ASSERT_EQ(given->getType(), patrolRouteAssignment);
        const auto* p = static_cast<const PatrolRouteAssignment*>(given);
        EXPECT_EQ(+p->routeNo, 0);
        EXPECT_EQ(+p->routeFlags, patrolRouteRepeat);
        EXPECT_EQ(+given->endTime, 0);
    }
}

// The beast stands on waypoint 0, (920, 552): the nearest segment is the
// first, so it walks on to waypoint 1.
TEST_F(DemoSchedulesTest, TheBeastsPatrolBuildsItsTaskStackOnTheRoute) {
    Actor* beast = actorAt(kBeast);
    beast->mode = modeNormal;
    ASSERT_TRUE(newPatrolRouteAssignment(beast, 0, 0, patrolRouteRepeat));
    beast->getAssignment()->setActorTaskStack();
    const TaskStack* s = actorTaskStack(beast);
    ASSERT_NE(s, nullptr);
    const auto* patrol = static_cast<FollowPatrolRouteTask*>(getTaskAddress(s->stackBottomID));
    ASSERT_EQ(patrol->getType(), followPatrolRouteTask);
    EXPECT_EQ(patrol->patrolIter.waypoint, 1);
    EXPECT_EQ(patrol->lastWayPoint, -1);
    EXPECT_EQ(*patrol->patrolIter, (TilePoint{920, 680, 0}));
}

}  // namespace
