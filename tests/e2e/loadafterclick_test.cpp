// A walk clicked just before a load, replayed as a player met it
// (tests/e2e/repro/load-after-click/): a new game saved in the first slot
// with Tamrel standing, a quick click on open ground some 20 units off, then
// at once the load of that slot, and after 6 s a save in the second slot.
// The click's follow-up walked him on in the game the load set down.
//
// The premise first: the same script without the load shows the click walks
// him off the place the first slot holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/apart.h"

namespace {

// How far the click walks him without the load.
constexpr int16_t kWalked = 8;

class LoadAfterClickTest : public DemoGameTest {
protected:
    LoadAfterClickTest() : DemoGameTest(Options{.savesHere = true}) {}
};

TEST_F(LoadAfterClickTest, TheLoadedGameKeepsTamrelWhereTheLoadSetHimDown) {
    const std::string withoutLoad = reproFile("load-after-click/no-load.txt");
    const std::string withLoad = reproFile("load-after-click/load-at-once.txt");
    ASSERT_FALSE(withoutLoad.empty() || withLoad.empty());

    {
        BuiltDemoDir run;
        playAndLoad(run, withoutLoad);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint saved = placeIn(0, kTamrel), walked = placeIn(1, kTamrel);
        ASSERT_GE(apart(saved, walked), kWalked) << "the click did not walk him";
    }

    BuiltDemoDir run;
    playAndLoad(run, withLoad);
    ASSERT_FALSE(HasFatalFailure());
    const TilePoint saved = placeIn(0, kTamrel), after = placeIn(1, kTamrel);
    EXPECT_EQ(after, saved) << "he walked on to (" << after.u << ", " << after.v << ")";
}

}  // namespace
