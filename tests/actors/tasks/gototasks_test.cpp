// Wander and go-to tasks: the retarget table of a walk under way, the run
// thresholds, the wander phases and the tether.
#include "actors/tasks/gototasks.h"
#include "actors/actorstate.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/wandertasks.h"
#include "motion/motionstate.h"
#include "tests/actors/tasktypes_fixture.h"

namespace {

using GotoTasksTest = TaskTypesTest;

// Drives the tasks that move an actor one call at a time and reads back the motion they leave on
// it. A case puts the actor on a point, builds a task as a local object on the actor's task stack,
// and sets its counters by hand where a phase has to end at a known call. The results then show in
// three places: the returned task state, the task's own fields, and the target and flags of the
// actor's motion. Subtasks live in the shared task table, so their count tells whether a parent
// has ended what it started.
TEST_F(GotoTasksTest, AWalkUnderWayIsRetargetedOnlyWhenItsEndOrRunFlagNoLongerFit) {
    enum Outcome { kept, direct, path };
    // Both points are the middle of a 16-unit tile: 344 is 21 * 16 + 8 and 600 is 37 * 16 + 8. So
    // 604 is still on the tile of `far`, while 616 is on the next one.
    const TilePoint start{344, 360, 0};
    const TilePoint far{600, 360, 0};
    // The cases walk to `far` (or to the walker's own tile) with a walk of
    // `kind` under way that ends at `end`.
    const struct {
        const char* what;
        uint16_t kind;  // 0: no walk; motionWander: a wander walk; else a walk
        TilePoint end, dest;
        bool run;
        Outcome outcome;
    } cases[] = {
        {"no walk: a walk along a path", 0, {}, far, false, path},
        {"no walk, on the tile: a straight walk", 0, {}, {350, 366, 0}, false, direct},
        {"a wander walk is replaced", motionWander, far, far, false, path},
        {"an end on the tile, 16 units up", motionPathFind, {604, 364, 16}, far, false, kept},
        {"an end on the tile, 17 units up", motionPathFind, {604, 364, 17}, far, false, path},
        {"an end on another tile", motionPathFind, {616, 360, 0}, far, false, path},
        {"the run flag changed", motionPathFind, far, far, true, path},
        {"on the tile, another end", motionPathFind, {346, 362, 0}, {350, 366, 0}, false, direct},
        {"on the tile, the same end", motionPathFind, {350, 366, 0}, {350, 366, 0}, false, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Motions, stacks and tasks are cleared for each case, because a walk left over from the
        // last case would count as the one under way.
        initMotionTasks();
        initTaskStacks();
        initTasks();
        place(kActor, start);
        Actor* a = actorAt(kActor);
        if (c.kind == motionWander) {
            // The kind only chooses how the walk is started. A wander walk also gets `far` as its
            // end below, so it is replaced for being a wander walk and not for where it leads.
            MotionTask::wander(a);
        } else if (c.kind != 0) {
            MotionTask::walkTo(a, c.end);
        }
        if (MotionTask* m = motionOf(kActor)) {
            // The walk is made to look long under way: its end is exactly the one in the table,
            // and both flags are clear. A flag found set after the update was therefore set by the
            // task.
            m->finalTarget = c.end;
            m->flags &= ~(motionReset | motionPathFind);
        }
        // Threshold 0 runs at any distance but zero, and 255 does not run even at long range. The
        // walk under way is not a running one, so a threshold of 0 makes the run flag differ.
        GotoLocationTask task(stackOf(kActor), c.dest, c.run ? 0 : 255);
        EXPECT_EQ(task.update(), taskNotDone);
        const MotionTask* m = motionOf(kActor);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->isWalking());
        EXPECT_FALSE(m->flags & motionWander);
        switch (c.outcome) {
            case kept:
                // A kept walk goes on to its own end, here {604, 364, 16}, and is not moved to the
                // exact destination {600, 360, 0}.
                EXPECT_EQ(m->finalTarget, c.end);
                EXPECT_FALSE(m->flags & motionReset);
                break;
            case direct:
                EXPECT_EQ(m->finalTarget, c.dest);
                // On the destination's own tile the walk is restarted towards the exact point and
                // the path finder is not asked.
                EXPECT_EQ(m->flags & (motionReset | motionPathFind), motionReset);
                break;
            case path:
                // The path finder takes the walk to the middle of the tile.
                EXPECT_EQ(m->finalTarget.u >> kTileShift, c.dest.u >> kTileShift);
                EXPECT_EQ(m->finalTarget.v >> kTileShift, c.dest.v >> kTileShift);
                EXPECT_TRUE(m->flags & motionPathFind) << std::hex << m->flags;
                break;
        }
        // The task remembers the run state it last used, whether it kept the walk or replaced it.
        EXPECT_EQ(task.prevRunState, c.run);
    }
}

TEST_F(GotoTasksTest, TheRunThresholdCountsTheFlatDistanceAndTheHeightApart) {
    const struct {
        uint8_t threshold;
        TilePoint offset;
        bool run;
    } cases[] = {
        {255, {500, 500, 0}, false}, {0, {0, 0, 0}, false},  {0, {0, 0, 1}, true},
        {20, {20, 0, 0}, false},     {20, {20, 2, 0}, true}, {20, {0, 0, 21}, true},
    };
    place(kActor, {344, 360, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.threshold) << " at " << +c.offset.u << ","
                                        << +c.offset.v << "," << +c.offset.z);
        // The destination is an offset from where the actor stands, so the table holds pure
        // distances. {20, 2} already exceeds 20, so the shorter side adds to the flat distance,
        // while a height of 21 is enough by itself.
        GotoLocationTask task(stackOf(kActor), where(kActor) + c.offset, c.threshold);
        EXPECT_EQ(task.run(), c.run);
        deleteTaskStack(task.stack);
    }
}

TEST_F(GotoTasksTest, AGotoSucceedsWhereItStandsAndAGotoRegionFromInsideAtOnce) {
    place(kActor, {344, 360, 0});
    TaskStack* s = stackOf(kActor);
    GotoRegionTask inside(s, 300, 300, 400, 400);
    EXPECT_EQ(inside.evaluate(), taskSucceeded);
    GotoRegionTask outside(s, 400, 100, 420, 200);
    // The destination is the actor's position clamped into the region. From (344, 360), u rises to
    // 400 and v falls to 199, because the upper edge of 200 is outside.
    EXPECT_EQ(outside.destination(), (TilePoint{400, 199, 0}));
    EXPECT_EQ(outside.update(), taskNotDone);
    // Tiles are compared and not points, because the path finder moves the end of the walk to the
    // middle of its tile.
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(TilePoint{400, 199, 0}));
    place(kActor, {400, 199, 0});
    // Standing on the clamped point counts as inside, so the update both succeeds and ends the
    // walk it had started.
    EXPECT_EQ(outside.update(), taskSucceeded);
    EXPECT_EQ(motionOf(kActor), nullptr);
}

// A wander about to pause stops only a wander walk, and a tethered one only
// a tethered wander walk: not a plain wander walk that it did not start.
TEST_F(GotoTasksTest, AWanderAboutToPauseStopsOnlyAWanderWalkOfItsKind) {
    enum Walk { plainWander, tetheredWander, other };
    const struct {
        const char* what;
        bool tetheredTask;
        Walk walk;
        bool stopped;
    } cases[] = {
        {"a wander walk", false, plainWander, true},
        {"a tethered wander walk", false, tetheredWander, true},
        {"another walk", false, other, false},
        {"tethered: a tethered wander walk", true, tetheredWander, true},
        {"tethered: a plain wander walk", true, plainWander, false},
        {"tethered: another walk", true, other, false},
    };
    // The actor at (420, 360) stands inside this region, so a tethered task has no walk back to
    // make first.
    const TileRegion tether{{400, 300, 0}, {480, 420, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initMotionTasks();
        place(kActor, {420, 360, 0});
        Actor* a = actorAt(kActor);
        if (c.walk == plainWander)
            MotionTask::wander(a);
        else if (c.walk == tetheredWander)
            MotionTask::tetheredWander(a, tether);
        else
            MotionTask::walkTo(a, {600, 360, 0});
        ASSERT_NE(motionOf(kActor), nullptr);
        auto pause = [&](WanderTask& task) {
            // A counter of 0 ends the wander phase at the next update, which then picks the length
            // of the pause, below 64.
            task.counter = 0;
            EXPECT_EQ(task.update(), taskNotDone);
            EXPECT_EQ(task.paused, 1);
            EXPECT_LT(task.counter, 64);
            EXPECT_EQ(motionOf(kActor) == nullptr, c.stopped);
            deleteTaskStack(task.stack);
        };
        if (c.tetheredTask) {
            TetheredWanderTask task(stackOf(kActor), tether.min.u, tether.min.v, tether.max.u,
                                    tether.max.v);
            pause(task);
        } else {
            WanderTask task(stackOf(kActor));
            pause(task);
        }
    }
}

TEST_F(GotoTasksTest, AWanderWalksItsPhasesOutAndThenPauses) {
    WanderTask task(stackOf(kActor));
    EXPECT_EQ(task.paused, 0);
    EXPECT_LT(task.counter, 256);
    // A counter of 2 gives two walking calls: the first starts the walk, the second leaves that
    // same motion alone, and the third finds 0 and pauses.
    task.counter = 2;
    task.update();
    const MotionTask* m = motionOf(kActor);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->flags & motionWander);
    task.update();
    EXPECT_EQ(motionOf(kActor), m);
    task.update();
    EXPECT_EQ(task.paused, 1);
    EXPECT_EQ(motionOf(kActor), nullptr);
}

TEST_F(GotoTasksTest, ATetheredWanderWalksBackIntoItsTetherAndWandersInsideIt) {
    place(kActor, {344, 360, 0});
    TetheredWanderTask task(stackOf(kActor), 400, 300, 480, 420);
    // Ten calls remain in the wander phase, so no pause comes between the two updates below.
    task.counter = 10;
    task.update();
    Task* back = activeTask(task.gotoTether);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getType(), gotoRegionTask);
    // From (344, 360) only u lies outside the tether, so u is raised to 400 and v stays at 360.
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(TilePoint{400, 360, 0}));

    place(kActor, {420, 360, 0});
    task.update();
    EXPECT_EQ(task.gotoTether, NoTask);
    // The count is 0 although the wander task is still at work: it is a local object, and only its
    // subtasks are in the table.
    EXPECT_EQ(activeTaskCount(), 0);
    const MotionTask* m = motionOf(kActor);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->flags & (motionWander | motionTethered), motionWander | motionTethered);
    const TileRegion tether = m->getTether();
    EXPECT_EQ(tether.min, (TilePoint{400, 300, 0}));
    EXPECT_EQ(tether.max, (TilePoint{480, 420, 0}));

    task.abortTask();
    EXPECT_EQ(motionOf(kActor), nullptr);
}

TEST_F(GotoTasksTest, AnUnseenActorIsSoughtEvery16CallsAndForgottenWhereLastSeen) {
    place(kActor, {344, 360, 0});
    place(kOther, {344 + 1500, 360, 0});
    GotoActorTask task(stackOf(kActor), actorAt(kOther), false);
    // This place is 3 units from the actor, so the actor counts as having reached it. Not seeing
    // the other one from there, the task gives the place up.
    task.lastKnownLoc = {347, 360, 0};
    EXPECT_FALSE(task.lineOfSight());
    EXPECT_EQ(task.lastKnownLoc, NowherePoint);
    EXPECT_EQ(task.lastTestedLoc, where(kOther));
    // The sight test has just been made. The next 15 calls only count down, and the one after them
    // tests again.
    EXPECT_EQ(task.sightCtr, 15);
    EXPECT_FALSE(task.run());
    // With nowhere to go the task wanders.
    task.sightCtr = 5;
    EXPECT_EQ(task.update(), taskNotDone);
    ASSERT_NE(activeTask(task.wander), nullptr);
    EXPECT_EQ(activeTask(task.wander)->getType(), wanderTask);

    // Tracking, it always knows where the actor is and walks there.
    GotoActorTask tracking(task.stack, actorAt(kOther), true);
    EXPECT_TRUE(tracking.lineOfSight());
    EXPECT_EQ(tracking.lastKnownLoc, where(kOther));
    // The other actor is as far off as before, 1500 units, but now its place is known, so the
    // distance can call for running.
    EXPECT_TRUE(tracking.run());
    task.abortTask();
    EXPECT_EQ(activeTaskCount(), 0);
}

// An object in a container is sought and fled where its outermost holder
// stands in the world, not at its cell in the container.
TEST_F(GotoTasksTest, AnObjectInAContainerIsWhereItsHolderStands) {
    GameObject* key = GameObject::objectAddress(kKey);
    ASSERT_EQ(key->IDParent(), kChest);
    const TilePoint chestAt = GameObject::objectAddress(kChest)->getLocation();
    // The sum is an int, and the braces do not allow narrowing, hence the cast.
    place(kActor, {chestAt.u, int16_t(chestAt.v + 40), chestAt.z});
    GotoObjectTask go(stackOf(kActor), key, true);
    const TilePoint to = go.destination();
    EXPECT_EQ(to.u, chestAt.u);
    EXPECT_EQ(to.v, chestAt.v);
    GoAwayFromObjectTask away(go.stack, key, false);
    const TilePoint from = away.getRepulsionVector();
    // The vector runs from the holder to the actor, so it points the way to flee: 40 units along
    // v.
    EXPECT_EQ(from.u, 0);
    EXPECT_EQ(from.v, 40);
}

}  // namespace
