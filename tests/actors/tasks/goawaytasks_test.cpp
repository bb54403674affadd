// Go-away tasks: the repulsion sum and where the walk away leads.
#include "actors/tasks/goawaytasks.h"
#include "actors/actorstate.h"
#include "actors/tasks/gototasks.h"
#include "tests/actors/tasktypes_fixture.h"

namespace {

// The sums agree with offset * 256 / distance squared, cut toward zero before the strength
// multiplies it: 10 * 256 / 100 gives 25, and strength 2 gives 50, not 51. The diagonal's 14 fits
// a distance of 8 + 8 / 2 = 12, as 8 * 256 / 144 is 14.2. At 65 units the formula would still give
// 3, so the expected 0 shows a cutoff and not rounding.
TEST(RepulsionTest, EachRepulsorPushesAwayByTheInverseSquareOfItsDistance) {
    const struct {
        const char* what;
        std::vector<TilePoint> repulsors;
        // Runs parallel to repulsors and needs the same length, because the count passed to the
        // function is taken from repulsors alone.
        std::vector<int16_t> strengths;
        TilePoint sum;
    } cases[] = {
        {"none", {}, {}, {0, 0, 0}},
        {"10 units ahead", {{10, 0, 0}}, {1}, {-25, 0, 0}},
        {"twice as strong", {{10, 0, 0}}, {2}, {-50, 0, 0}},
        {"diagonal", {{-8, 8, 0}}, {1}, {14, -14, 0}},
        {"above counts its height", {{0, 0, 8}}, {1}, {0, 0, -32}},
        {"64 units off, the last that counts", {{64, 0, 0}}, {1}, {-4, 0, 0}},
        {"65 units off adds nothing", {{65, 0, 0}}, {1}, {0, 0, 0}},
        {"standing on the actor adds nothing", {{0, 0, 0}}, {1}, {0, 0, 0}},
        {"opposite pushes cancel", {{10, 0, 0}, {-10, 0, 0}}, {1, 1}, {0, 0, 0}},
        {"the nearer wins", {{10, 0, 0}, {-20, 0, 0}}, {1, 1}, {-25 + 12, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computeRepulsionVector(c.repulsors.data(), c.strengths.data(),
                                         static_cast<int16_t>(c.repulsors.size())),
                  c.sum);
    }
}

using GoAwayTasksTest = TaskTypesTest;

// The push gives only the direction; the length is set to 64. For a repulsor at {5, 5} each axis
// gets 64 / 1.414, cut to 45. A facing used instead is not shortened on the diagonal: facing 6
// gives the full 64 on both axes.
TEST_F(GoAwayTasksTest, TheWalkLeads64UnitsAwayOrStraightAheadWhenNothingPushes) {
    const struct {
        const char* what;
        TilePoint from;  // the repulsor, relative to the walker
        uint8_t facing;
        TilePoint dest;  // relative to the walker
    } cases[] = {
        {"away from one ahead", {10, 0, 0}, 0, {-64, 0, 0}},
        {"diagonally away", {5, 5, 0}, 0, {-45, -45, 0}},
        {"far off, still away", {100, 0, 0}, 0, {-64, 0, 0}},
        {"on the spot: ahead in the facing", {0, 0, 0}, 3, {-64, 0, 0}},
        {"on the spot: facing 6", {0, 0, 0}, 6, {64, -64, 0}},
    };
    const TilePoint at{344, 360, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no stacks or tasks, so the final count of 0 speaks for this case
        // alone.
        initTaskStacks();
        initTasks();
        place(kActor, at);
        place(kOther, at + c.from);
        actorAt(kActor)->currentFacing = c.facing;
        GoAwayFromObjectTask task(stackOf(kActor), actorAt(kOther), false);
        EXPECT_EQ(task.update(), taskNotDone);
        // The cast is unchecked: it relies on goTask being a GotoLocationTask, and the null test
        // below only shows that the task exists.
        auto* go = static_cast<GotoLocationTask*>(activeTask(task.goTask));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->targetLoc, at + c.dest);
        // Follows from the constructor's last argument: false gives 255 here, true gives 0 in the
        // last test.
        EXPECT_EQ(go->runThreshold, 255);
        // Compared by tile, so the motion may end at another point of the same tile.
        EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(at + c.dest));
        // Aborting must also end the go-to task under it, or the count below would not be 0.
        task.abortTask();
        EXPECT_EQ(activeTaskCount(), 0);
    }
}

// Pushed toward the map's edge, the walker goes to the edge: the place is
// held on the map, 1 to 3 units from it as well as on it.
TEST_F(GoAwayTasksTest, PushedTowardTheMapsEdgeTheWalkEndsAtTheEdge) {
    // The last coordinate on the map, one less than its size; a walk pushed past it is held here.
    const int16_t lastU = int16_t(actorAt(kActor)->world()->sizeU - 1);
    const int16_t lastV = int16_t(actorAt(kActor)->world()->sizeV - 1);
    const struct {
        const char* what;
        TilePoint at, from;
        uint8_t facing;
        // A place on the map, unlike dest in the test above, which is relative to the walker. Each
        // axis is held by itself: from {344, 0} facing 4 leads 64 back on both, so u becomes 280
        // while v would be -64 and stays 0.
        TilePoint dest;
    } cases[] = {
        {"u 1, pushed toward u 0", {1, 360, 0}, {10, 0, 0}, 0, {0, 360, 0}},
        {"u 3, pushed toward u 0", {3, 360, 0}, {10, 0, 0}, 0, {0, 360, 0}},
        {"v 0, on the spot facing 4", {344, 0, 0}, {0, 0, 0}, 4, {280, 0, 0}},
        {"the far corner", {lastU, lastV, 0}, {-5, -5, 0}, 0, {lastU, lastV, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        initTaskStacks();
        initTasks();
        place(kActor, c.at);
        place(kOther, c.at + c.from);
        actorAt(kActor)->currentFacing = c.facing;
        GoAwayFromObjectTask task(stackOf(kActor), actorAt(kOther), false);
        EXPECT_EQ(task.update(), taskNotDone);
        auto* go = static_cast<GotoLocationTask*>(activeTask(task.goTask));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->targetLoc, c.dest);
        task.abortTask();
    }
}

TEST_F(GoAwayTasksTest, AwayFromActorsTheNearestTurnsTheWalkerWhenPushesCancelOrFade) {
    place(kActor, {344, 360, 0});
    place(kOther, {344 + 100, 360, 0});
    // At 100 units the other actor is past the 64 within which repulsors count, so the direction
    // has to come from the plain offset to it.
    GoAwayFromActorTask task(stackOf(kActor), actorAt(kOther), true);
    // 100 units off pushes nothing, but the walker still turns from it.
    EXPECT_EQ(task.getRepulsionVector(), (TilePoint{-100, 0, 0}));
    task.update();
    auto* go = static_cast<GotoLocationTask*>(activeTask(task.goTask));
    ASSERT_NE(go, nullptr);
    // The offset of -100 is cut to the usual 64 units, which gives u 280.
    EXPECT_EQ(go->targetLoc, (TilePoint{344 - 64, 360, 0}));
    EXPECT_EQ(go->runThreshold, 0);
    task.abortTask();
}

}  // namespace
