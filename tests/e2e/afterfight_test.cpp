// The quick click after a fight, replayed as a player met it: from a new game
// of the demo world as built (its videos too), walks and quick clicks beside
// the chest while the beast comes and is killed, a save through the options
// dialog after each click (slots 0 to 9, the fight ending between slots 7
// and 8). The click at (287, 287) right after the last blow is refused; the
// next, at (218, 238), is on open ground 30 units from Tamrel, with Fenwic
// and Osgarth standing in their band places on either side of the way. The
// input script is tests/e2e/repro/after-fight.txt as it was reported.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "motion/motion.h"
#include "motion/motionstate.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo_game_test.h"
#include "world/neighbours/motion.h"

namespace {

// The ground under the pointer at the last click lies this far from where
// Tamrel stood before it (slot 8; at (264, 248) in the run reported), 30
// units (the view follows him, so it moves with him); a walk searched to it
// ends on its tile's middle, at most 12 units off.
constexpr TilePoint kToTheGroundClicked{9, 26, 0};
constexpr int16_t kTileMiddleOff = 12;

class AfterFightTest : public DemoGameTest {
protected:
    AfterFightTest() : DemoGameTest(Options{.savesHere = true}) {}

    static std::string reported() {
        std::ifstream in(std::string(QZV2_SOURCE_DIR) + "/tests/e2e/repro/after-fight.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static TilePoint tamrelIn(int16_t slot) {
        clearGameState();
        readSavedGame(slot);
        return object(kTamrel)->getLocation();
    }
    static int16_t apart(const TilePoint& a, const TilePoint& b) {
        const TilePoint d = a - b;
        return quickDistance2D({d.u, d.v});
    }
};

// The click is a plain click: nothing of the refused press, the end of the
// combat pause or the options dialog is left over, so it walks him along a
// searched path to the tile clicked and no farther, and the pointer that
// stays where it is while the view scrolls does not steer him. The path goes
// round the two brothers in the way, so the save 4 s after the click finds
// him on the way; the walk played on ends on the tile clicked.
TEST_F(AfterFightTest, TheQuickClickAfterTheFightWalksTamrelToTheTileClickedAndStopsThere) {
    BuiltDemoDir dir;
    const std::string script = reported();
    ASSERT_FALSE(script.empty());
    dir.write("after-fight.txt", script);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=after-fight.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const TilePoint clicked = tamrelIn(8) + kToTheGroundClicked;
    tamrelIn(9);
    // Still on the way, his walk goes to the tile clicked, not after the
    // pointer.
    if (const MotionTask* walk = actorMoveTask(actor(kTamrel))) {
        EXPECT_TRUE(walk->isWalking());
        EXPECT_LE(apart(walk->finalTarget, clicked), kTileMiddleOff);
    }

    // Played on: the path finder and the motions, a world step at a time,
    // for at most 20 s.
    for (int step = 0; step < 180 && actorMoveTask(actor(kTamrel)); ++step) {
        runPathFinder();
        updateMotionTasks();
    }
    EXPECT_EQ(actorMoveTask(actor(kTamrel)), nullptr);
    EXPECT_LE(apart(object(kTamrel)->getLocation(), clicked), kTileMiddleOff);
}

}  // namespace
