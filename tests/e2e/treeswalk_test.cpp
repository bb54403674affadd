// Quick clicks on the lawn from among the trees at the forest's edge, in
// whole headless runs of the demo world. A long press from the house's
// front walks Tamrel in among the trees, where he stops with a trunk on
// three sides; his brothers take their places in the band round him, one
// of them in the one way out, toward the lawn. A quick click on the lawn
// then walks him out to the place clicked: his walk waits for the brother
// to move on rather than give up. The game saved after the click is
// loaded here to see where he stands.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"
#include "tests/support/demo_game_test.h"

namespace {

// The long press: the pointer at the foot of the view, the button held
// for ten seconds. Tamrel stops at (292, 102), in tile (18, 6) of the
// forest's edge (trunks in (17, 6), (18, 5) and (19, 6)), his feet then at
// (247, 275) in the frame, and Osgarth comes to stand in the way out.
constexpr const char* kIntoTheTrees = "1500 move 210 410\n+200 press left\n+10000 release left\n";

class TreesWalkTest : public DemoGameTest {
protected:
    TreesWalkTest() : DemoGameTest(Options{.savesHere = true}) {}
};

// Each click 40 to 60 units away on the lawn, to the north-west (along v)
// and to the north (along u and v); the pick gives the middle of the tile
// clicked, where the walk ends.
TEST_F(TreesWalkTest, AQuickClickOnTheLawnWalksTamrelOutFromAmongTheTrees) {
    const struct {
        const char* direction;
        const char* place;
        TilePoint clicked;
    } cases[] = {
        {"north-west", "147 225", {296, 152, 0}},
        {"north", "247 205", {328, 136, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        DaylightDemoDir run;
        playAndLoad(run, std::string(kIntoTheTrees) + "+200 move " + c.place +
                             "\n+300 click left\n" + saveAndQuit(5000));
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint out = object(kTamrel)->getLocation();
        EXPECT_EQ(out.u, c.clicked.u);
        EXPECT_EQ(out.v, c.clicked.v);
    }
}

}  // namespace
