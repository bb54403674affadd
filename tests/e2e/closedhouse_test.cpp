// A click on the closed house in whole headless runs of the demo world as
// built. From beside the chest, a quick click high on the roof meets the
// house's west wall under the pointer and walks Tamrel round to the foot of
// it, at the front corner, well away from the door, which is shut. He stops
// there, his walk ended, in a new game and in a game loaded from a save made
// beside the chest alike.
#include <gtest/gtest.h>

#include <string>

#include "motion/motion.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/neighbours/motion.h"

namespace {

// Two walks from the start to beside the chest, where the second ends.
constexpr const char* kToTheChest =
    "100 key space\n+100 key space\n+2000 move 600 470\n+300 move 40 362\n+400 click left\n"
    "+4000 move 24 262\n+400 click left\n";
constexpr TilePoint kBesideTheChest{296, 280, 0};
// The click on the roof, and the wait of half a minute before the save.
constexpr const char* kOnTheRoof = "+4000 move 400 100\n+1500 click left\n";
constexpr int kWaitAfter = 30000;
// The house's walls stand round tiles (25..30, 17..21): its west wall
// along u 400, its front along v 272, the door in the front at u 432..447.
constexpr int16_t kWestWall = 400, kFront = 272, kDoorU = 432;

class ClosedHouseTest : public DemoGameTest {
protected:
    ClosedHouseTest() : DemoGameTest(Options{.savesHere = true}) {}

    // At the foot of the west wall by its front end, out of a use's reach
    // of the door, and no longer walking.
    static void expectAtTheWestFrontCorner() {
        const TilePoint at = object(kTamrel)->getLocation();
        EXPECT_LT(at.u, kWestWall);
        EXPECT_GE(at.u, kWestWall - 16);
        EXPECT_GE(at.v, kFront);
        EXPECT_LE(at.v, kFront + 32);
        EXPECT_GT(kDoorU - at.u, kActorReach);
        EXPECT_EQ(actorMoveTask(actor(kTamrel)), nullptr);
    }
};

TEST_F(ClosedHouseTest, AClickOnTheRoofEndsBesideTheWestWallInANewGameAndInALoadedOne) {
    {
        SCOPED_TRACE("a new game");
        BuiltDemoDir dir;
        playAndLoad(dir, std::string(kToTheChest) + kOnTheRoof + saveAndQuit(kWaitAfter));
        expectAtTheWestFrontCorner();
    }
    {
        SCOPED_TRACE("a game loaded beside the chest");
        BuiltDemoDir dir;
        playAndLoad(dir, std::string(kToTheChest) + saveAndQuit(5000));
        dir.forgetLastGame();
        const TilePoint d = object(kTamrel)->getLocation() - kBesideTheChest;
        ASSERT_LE(quickDistance2D({d.u, d.v}), 16);
        playAndLoad(dir,
                    "100 key space\n+100 key space\n+2000 key o\n+500 key l\n+800 key enter\n" +
                        std::string(kOnTheRoof) + saveAndQuit(kWaitAfter));
        expectAtTheWestFrontCorner();
    }
}

}  // namespace
