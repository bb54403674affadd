// The demo village's schedules: a new game's villagers and beast name their
// schedule scripts, which give them their assignments through the actor
// built-ins (a wander inside a rectangle round each villager, the beast's
// round of route 0 for ever); the beast's patrol assignment builds its task
// stack on the route.
#include <vector>

#include "actors/assignment.h"
#include "actors/patroltask.h"
#include "core/services/script.h"
#include "script/builtinlog.h"
#include "tests/actors/actorstore_fixture.h"

namespace {

class DemoSchedulesTest : public ActorStoreTest {};

TEST_F(DemoSchedulesTest, TheVillagersWanderAndTheBeastPatrolsByTheirSchedules) {
    const struct {
        int32_t actor;
        int16_t schedule;
        uint16_t builtin;
        std::vector<int16_t> args;
    } cases[] = {
        {kVillager, 3, 94, {0, 320, 340, 380, 400}},
        {kVillager + 1, 3, 94, {0, 560, 380, 650, 450}},
        {kBeast, 4, 90, {0, 0, -1, -1, patrolRouteRepeat}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actor);
        Actor* a = actorAt(c.actor);
        EXPECT_EQ(+a->schedule, c.schedule);
        clearBuiltinCalls();
        ScriptArgs args;
        args.word[3] = int16_t(a->thisID());
        EXPECT_EQ(runScript(uint16_t(a->schedule), args), kScriptFinished);
        ASSERT_EQ(builtinCalls().size(), 1u);
        const BuiltinCall& call = builtinCalls()[0];
        EXPECT_EQ(call.number, c.builtin);
        EXPECT_EQ(call.receiver, int16_t(a->thisID()));
        EXPECT_EQ(std::vector<int16_t>(call.args, call.args + call.argCount), c.args);
    }
    for (int32_t i = 0; i < kVillager; i++)
        EXPECT_EQ(+actorAt(i)->schedule, 0);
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
