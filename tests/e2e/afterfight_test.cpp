// The quick click after a fight, replayed as a player met it: from a new game
// of the demo world as built (its videos too), walks and quick clicks beside
// the chest while the beast comes and is hurt, a save through the options
// dialog first and after each click (slots 0 to 8). In the script as it was
// reported (tests/e2e/repro/after-fight.txt) the beast died before the save
// in slot 8; it now outlives the script, so the script played here,
// tests/e2e/repro/after-fight-won.txt, is that one with the fight played out
// before its last click: the space key pressed a dozen times lets the
// brothers kill the beast, and a save (slot 9) follows. The last click, at
// (218, 238), is on open ground 30 units from Tamrel, with Fenwic and
// Osgarth standing in their band places on either side of the way; a save
// 4 s later is slot 10.
#include <gtest/gtest.h>

#include <string>

#include "motion/motion.h"
#include "motion/motionstate.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/apart.h"
#include "world/neighbours/motion.h"

namespace {

// The ground under the pointer at the last click lies this far from where
// Tamrel stood before it (slot 9; at (264, 248) in the run reported), 30
// units (the view follows him, so it moves with him); a walk searched to it
// ends on its tile's middle, at most 12 units off.
constexpr TilePoint kToTheGroundClicked{9, 26, 0};
constexpr int16_t kTileMiddleOff = 12;

class AfterFightTest : public DemoGameTest {
protected:
    AfterFightTest() : DemoGameTest(Options{.savesHere = true}) {}
};

// The click is a plain click: nothing of the fight, the end of the combat
// pause or the options dialog is left over, so it walks him along a
// searched path to the tile clicked and no farther, and the pointer that
// stays where it is while the view scrolls does not steer him. The path goes
// round the two brothers in the way, so the save 4 s after the click finds
// him on the way; the walk played on ends on the tile clicked.
TEST_F(AfterFightTest, TheQuickClickAfterTheFightWalksTamrelToTheTileClickedAndStopsThere) {
    BuiltDemoDir dir;
    const std::string reported = reproFile("after-fight.txt");
    const std::string played = reproFile("after-fight-won.txt");
    ASSERT_GT(played.size(), reported.size());
    // The reported script's lines, the fight's end put in after the save in
    // slot 8 and before the pointer goes to the last click.
    const std::string beforeClick = "+500 move 600 470\n+300 move 218 238\n";
    ASSERT_NE(reported.find(beforeClick), std::string::npos);
    ASSERT_EQ(played.substr(0, reported.find(beforeClick)),
              reported.substr(0, reported.find(beforeClick)));
    ASSERT_EQ(played.substr(played.size() - (reported.size() - reported.find(beforeClick))),
              reported.substr(reported.find(beforeClick)));
    dir.write("after-fight-won.txt", played);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=after-fight-won.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The premise: the beast still fought in slot 8 and was dead by slot 9,
    // with Tamrel standing, before the click.
    placeIn(8, kTamrel);
    ASSERT_FALSE(actor(kBeast)->isDead()) << "the fight ended before the space key was pressed";
    const TilePoint clicked = placeIn(9, kTamrel) + kToTheGroundClicked;
    ASSERT_TRUE(actor(kBeast)->isDead()) << "the fight goes on at the last click";
    const MotionTask* before = actorMoveTask(actor(kTamrel));
    ASSERT_FALSE(before && before->isWalking());

    placeIn(10, kTamrel);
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
