// A quick click on open ground in a whole headless run of the demo world,
// made while the brothers walk to their places in the band around Tamrel:
// one of them crosses his way, and the walk goes round him to the place
// clicked. The game saved afterwards is loaded here to see where the
// brothers stand.
#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// Two clicks on the ground at (40, 300) three seconds apart bring the band
// beside the chest; the click at (350, 320) is on the ground at (312, 232),
// the middle of its tile, which the walk heads for. As Tamrel sets off
// there, Fenwic walks across his way to his place in the band.
constexpr TilePoint kClicked = {312, 232, 0};
constexpr int kBandReach = 48;

class BandedWalkTest : public DemoGameTest {
protected:
    BandedWalkTest() : DemoGameTest(Options{.savesHere = true}) {}
};

TEST_F(BandedWalkTest, AQuickClickWalksTamrelWhereClickedWithHisBrothersAroundHim) {
    DaylightDemoDir run;
    playAndLoad(run,
                "1500 move 40 300\n+200 click left\n+3000 click left\n"
                "+3000 move 350 320\n+200 click left\n" +
                    saveAndQuit(6000));
    ASSERT_FALSE(HasFatalFailure());

    const TilePoint tamrel = object(kTamrel)->getLocation();
    EXPECT_EQ(tamrel.u, kClicked.u);
    EXPECT_EQ(tamrel.v, kClicked.v);
    for (ObjectID brother : {kOsgarth, kFenwic}) {
        SCOPED_TRACE(brother);
        EXPECT_TRUE(isBanded(int16_t(brother - kTamrel)));
        const TilePoint d = object(brother)->getLocation() - tamrel;
        EXPECT_LE(quickDistance2D({d.u, d.v}), kBandReach);
    }
}

}  // namespace
