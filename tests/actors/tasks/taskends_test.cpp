// A task that reports its end while it still holds a sub-task. The patrol
// is the type that does: its walk to the waypoint is under way when the
// route, the waypoint or the map it names turns out to be none, as a damaged
// saved game gives it. The stack's step that ends it must take the walk
// (and what the walk made) with it, or the next save holds a task whose
// stack is gone, which the load refuses.
#include <gtest/gtest.h>

#include <string>

#include "actors/actorstate.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/patroltask.h"
#include "core/files/savefile.h"
#include "tests/actors/tasktypes_fixture.h"
#include "tests/support/core/chunkfixture.h"

namespace {

class TaskEndsTest : public TaskTypesTest {
protected:
    static int16_t tasksOf(const TaskStack* s) {
        int16_t n = 0;
        for (int16_t id = firstTaskID(); id != NoTask; id = nextTaskID(id))
            n += getTaskAddress(id)->stack == s ? 1 : 0;
        return n;
    }

    ChunkFixture io;
};

TEST_F(TaskEndsTest, ATaskThatEndsHoldingASubTaskTakesItAndTheGameSavedThenLoads) {
    const struct {
        const char* what;
        void (*damage)(PatrolRouteIterator& route);
        // It ends in its evaluation, else in its update.
        bool evaluated;
        // Its walk wanders, a sub-task of the sub-task.
        bool wandering;
    } cases[] = {
        {"a patrol of a route that does not exist, in its update",
         [](PatrolRouteIterator& r) { r.routeNo = 1; }, false, false},
        {"a patrol past its route's last waypoint, in its evaluation",
         [](PatrolRouteIterator& r) { r.waypoint = 0x7fff; }, true, false},
        {"a patrol of a map without routes, in its update",
         [](PatrolRouteIterator& r) { r.mapNum = 1; }, false, false},
        {"a patrol whose walk wanders, of a route that does not exist, in its evaluation",
         [](PatrolRouteIterator& r) { r.routeNo = 1; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(kActor, {344, 360, 0});
        TaskStack* s = stackOf(kActor);
        auto* patrol = new FollowPatrolRouteTask(s, PatrolRouteIterator(0, 0, 0, 0));
        s->setTask(patrol);
        ASSERT_EQ(patrol->update(), taskNotDone);
        auto* walk = static_cast<GotoLocationTask*>(getTaskAddress(patrol->gotoWayPoint));
        if (c.wandering) {
            walk->targetLoc = NowherePoint;
            walk->update();
            ASSERT_NE(walk->wander, NoTask);
        }
        ASSERT_EQ(tasksOf(s), c.wandering ? 3 : 2);
        c.damage(patrol->patrolIter);
        s->evalCount = c.evaluated ? 1 : kTaskEvalRate;

        updateActorTasks();
        ASSERT_EQ(actorTaskStack(actorAt(kActor)), nullptr) << "the patrol ended";
        EXPECT_EQ(tasksOf(s), 0);
        const std::string stacks = io.written(saveTaskStacks);
        const std::string tasks = io.written(saveTasks);
        cleanupTasks();
        EXPECT_NO_THROW({
            io.read(chunkId("TSTK"), stacks, loadTaskStacks);
            io.read(chunkId("TASK"), tasks, loadTasks);
        });
        cleanupTasks();
        cleanupTaskStacks();
    }
}

}  // namespace
