// The button held on the beast with a brother fighting in the way, replayed
// as a player met it (tests/e2e/repro/hold-on-foe.txt): from a new game the
// chest is opened and the key taken, the game saved, and the party waits
// until the beast fights it, the brothers aggressive as AutoAggression makes
// them. The button is then held three seconds on the beast, about 55 units
// from Tamrel, with Osgarth fighting beside the chest on the line between
// them, and the game saved in the second slot. A straight walk went no
// farther than Osgarth, 45 units from the beast; the held walk now searches
// its way round him.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/party/player.h"
#include "game/saveload.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

class HoldOnFoeTest : public DemoGameTest {
protected:
    HoldOnFoeTest() : DemoGameTest(Options{.savesHere = true}) {}
};

TEST_F(HoldOnFoeTest, TheButtonHeldOnTheBeastWalksTamrelRoundTheBrotherInTheWay) {
    DemoDir run;
    copyDemoVideos(run.path());
    std::filesystem::copy_file(
        std::filesystem::path(QZV2_SOURCE_DIR) / "tests/e2e/repro/hold-on-foe.txt",
        run.path() / "play.txt");
    const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    ASSERT_TRUE(std::filesystem::exists(run.path() / "001.SAV"));
    // The premise: the key taken from the chest before the wait, and at the
    // end the beast still fighting the brothers, aggressive.
    clearGameState();
    readSavedGame(0);
    ASSERT_NE(object(kKey)->IDParent(), kChest) << "the key was not taken";
    clearGameState();
    readSavedGame(1);
    ASSERT_FALSE(actor(kBeast)->isDead()) << "the fight is over before the button is let go";
    for (int16_t brother = 0; brother < 3; ++brother)
        ASSERT_TRUE(isAggressive(brother)) << "brother " << brother << " is not aggressive";
    const TilePoint tamrel = object(kTamrel)->getLocation();
    const TilePoint beast = object(kBeast)->getLocation();
    const TilePoint d = tamrel - beast;
    EXPECT_LE(quickDistance2D({d.u, d.v}), 30)
        << "Tamrel at (" << tamrel.u << ", " << tamrel.v << "), the beast at (" << beast.u << ", "
        << beast.v << ")";
}

}  // namespace
