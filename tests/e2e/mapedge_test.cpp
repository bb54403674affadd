// Orders aimed past the map's edge, in whole headless runs of the demo world:
// from a game saved among the trees at the map's north edge (Tamrel at (299,
// 101)), a quick click near the foot of the view picks a point past the edge.
// The walk there goes to the edge, a drop there aims at the edge, and the
// game saved a moment later loads (the load refuses any place off the map).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "motion/motion.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// The game among the trees, loaded from the first slot through the options
// dialog.
constexpr const char* kLoadForest = "1500 key o\n+500 key l\n+800 key enter\n";
// Within the view's edge band, where the pick is the ground's projection:
// (260, -20), 20 units past the edge.
constexpr const char* kPastTheEdge = "382 418";

class MapEdgeTest : public DemoGameTest {
protected:
    MapEdgeTest() : DemoGameTest(Options{.savesHere = true}) {}

    // The game among the trees as the first slot of the run's folder.
    static void putForestGame(const DaylightDemoDir& run) {
        std::filesystem::copy_file(
            std::filesystem::path(QZV2_SOURCE_DIR) / "tests/e2e/repro/forest.SAV",
            run.path() / "000.SAV");
    }
    // The premise of a run saved at once after its click: the game among
    // the trees was loaded, Tamrel still a step from where it has him.
    static void expectForestGameLoaded() {
        const TilePoint at = object(kTamrel)->getLocation();
        ASSERT_LE(std::abs(at.u - 299) + std::abs(at.v - 101), 8)
            << "Tamrel at (" << at.u << ", " << at.v << "): the saved game was not loaded";
    }
};

// The walk is saved under way, its goal on the map's first row.
TEST_F(MapEdgeTest, AClickPastTheEdgeWalksToItAndItsSaveLoads) {
    DaylightDemoDir run;
    putForestGame(run);
    playAndLoad(run, std::string(kLoadForest) + "+1000 move " + kPastTheEdge +
                         "\n+300 click left\n" + saveAndQuit(200));
    ASSERT_FALSE(HasFatalFailure());
    expectForestGameLoaded();
    ASSERT_FALSE(HasFatalFailure());
    const MotionTask* walk = actorMoveTask(actorAddress(DemoIds::kTamrel));
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->isWalking());
    EXPECT_EQ(walk->finalTarget.v, 8);  // the middle of the first row's tile
}

// The healing potion taken from Tamrel's third ready cell onto the pointer
// and let go at the same point: the drop is saved at once, aimed at the edge.
TEST_F(MapEdgeTest, ADropPastTheEdgeAimsAtItAndItsSaveLoads) {
    DaylightDemoDir run;
    putForestGame(run);
    playAndLoad(run, std::string(kLoadForest) + "+1000 move 599 134\n+300 press left\n" +
                         "+200 release left\n+300 move 300 300\n+800 move " + kPastTheEdge +
                         "\n+300 click left\n" + saveAndQuit(0));
    ASSERT_FALSE(HasFatalFailure());
    expectForestGameLoaded();
    ASSERT_FALSE(HasFatalFailure());
    const MotionTask* drop = actorMoveTask(actorAddress(DemoIds::kTamrel));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->motionType, motionDropObject);
    EXPECT_EQ(drop->targetLoc.v, 0);
}

}  // namespace
