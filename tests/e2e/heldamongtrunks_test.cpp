// The button held among the trunks, replayed as a player met it
// (tests/e2e/repro/held-among-trunks/): fenwic-trunks.SAV, a game saved in
// play with Fenwic leading among the trunks, is loaded; the pointer rests on
// ground about 20 units off and the button is held there 12 s, the pointer
// still. His straight walk is blocked at once and the walk that searches its
// way round leads away first; the view, following him, slid other ground
// under the still pointer, the walk was aimed anew at it, and he ended 6
// units from where he stood, 25 units short.
//
// The premise first: the save puts Fenwic in the lead there, and a quick
// click on the same pixel takes him to the ground. Then the hold as it
// stands: he ends on the ground held.
#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/apart.h"

namespace {

constexpr TilePoint kAmongTheTrunks{554, 100, 0};
// The ground under the pointer where the scripts rest it, as the hold's
// first walk aims at it.
constexpr TilePoint kGroundHeld{568, 86, 0};
constexpr int16_t kThere = 8;

std::string reported(const std::string& name) {
    return reproFile("held-among-trunks/" + name);
}

class HeldAmongTrunksTest : public DemoGameTest {
protected:
    HeldAmongTrunksTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Plays the script with the reported game as 000.SAV and loads the game
    // it saved last; where Fenwic stands then.
    static TilePoint play(const std::string& script) {
        BuiltDemoDir run;
        run.write("000.SAV", reported("fenwic-trunks.SAV"));
        playAndLoad(run, script);
        return object(kFenwic)->getLocation();
    }
};

TEST_F(HeldAmongTrunksTest, TheButtonHeldOnGroundAmongTheTrunksTakesFenwicThere) {
    const std::string quick = reported("quick-click.txt");
    const std::string hold = reported("hold-12s.txt");
    ASSERT_FALSE(quick.empty());
    ASSERT_FALSE(hold.empty());

    dir.write("000.SAV", reported("fenwic-trunks.SAV"));
    clearGameState();
    readSavedGame(0);
    ASSERT_EQ(getCenterActorID(), kFenwic);
    ASSERT_EQ(object(kFenwic)->getLocation(), kAmongTheTrunks);

    const TilePoint clicked = play(quick);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_LE(apart(clicked, kGroundHeld), kThere)
        << "the quick click ended at (" << clicked.u << ", " << clicked.v << ")";

    const TilePoint held = play(hold);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(apart(held, kGroundHeld), kThere)
        << "the hold ended at (" << held.u << ", " << held.v << ")";
}

}  // namespace
