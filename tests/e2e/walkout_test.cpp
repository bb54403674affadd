// Walks out from among the trees and through the open door, replayed as a
// player met them: the input scripts of tests/e2e/repro/walk-out/ as they
// were reported, played headless in the demo world as built (its videos
// too), each saving its game at its end.
//
// Among the trees each script walks Tamrel in by long presses (to about (69,
// 198) at the forest's west edge, or (347, 97) at its north edge, which
// each case checks first), then clicks once, 30 to 100 units away (the
// held one holds the button 8 s instead). A
// second run of the same script saves at once after the click, so that the
// ground clicked is read from the walk it ordered. From there the path
// search of a lone walker (his brothers taken away, with the budget the
// headless game gives Tamrel) says whether that ground can be reached:
// reachable ground is ground the click takes him to, or 16 units nearer;
// from ground out of reach (a trunk clicked, most of them) he walks to the
// best place found and never away.
//
// The door: Osgarth leads, opens the door and clicks on the open doorway;
// he ends in the house, and the door stands open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/party/player.h"
#include "motion/motion.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/apart.h"
#include "tests/support/motion/lone_walker.h"

namespace {

// The path search budget that the headless game gives the centre brother:
// his 400 scaled by the map view's rate, about nine frames a second there.
constexpr int16_t kHeadlessBudget = 180;
constexpr int16_t kNearer = 16;
// On the point clicked, as the walk measures it.
constexpr int16_t kThere = 8;
// A tile: how far the long presses may leave Tamrel from the place a case
// names.
constexpr int16_t kTile = 16;
// Saves at once through the options dialog, into the first slot, and quits.
constexpr const char* kSaveNow =
    "+50 key o\n+500 key s\n+500 key w\n+100 key enter\n+800 key esc\n"
    "+500 key ctrl+c\n+500 key y\n";

std::string reported(const std::string& name) {
    return reproFile("walk-out/" + name);
}

// The script's lines up to and including its first quick click.
std::string upToTheClick(const std::string& script) {
    const size_t click = script.find("click left");
    return click == std::string::npos ? std::string()
                                      : script.substr(0, script.find('\n', click) + 1);
}

class WalkOutTest : public DemoGameTest {
protected:
    WalkOutTest() : DemoGameTest(Options{.savesHere = true}) {}

    // Plays the script in a folder of its own, with `saved` there as 000.SAV
    // when given, and loads the game it saved last.
    static void play(const std::string& script, const std::string& saved = "") {
        BuiltDemoDir run;
        if (!saved.empty())
            run.write("000.SAV", saved);
        playAndLoad(run, script);
    }
};

struct TreesCase {
    const char* script;
    // The script whose quick click is on the same point (the held one's is
    // the quick click of the same direction).
    const char* clickedBy;
    // Where the long presses leave Tamrel.
    TilePoint among;
};

// Every script of the two spots among the trees.
constexpr TilePoint kWestEdge{69, 198, 0}, kNorthEdge{347, 97, 0};
constexpr TreesCase kTreesCases[] = {
    {"trees-s6-d0.txt", "trees-s6-d0.txt", kWestEdge},
    {"trees-s6-d2.txt", "trees-s6-d2.txt", kWestEdge},
    {"trees-s6-d4.txt", "trees-s6-d4.txt", kWestEdge},
    {"trees-s6-d5.txt", "trees-s6-d5.txt", kWestEdge},
    {"trees-s6-d6.txt", "trees-s6-d6.txt", kWestEdge},
    {"trees-s6-d7.txt", "trees-s6-d7.txt", kWestEdge},
    {"trees-h-s6-d6.txt", "trees-s6-d6.txt", kWestEdge},
    {"trees-s2-d0.txt", "trees-s2-d0.txt", kNorthEdge},
    {"trees-s2-d3.txt", "trees-s2-d3.txt", kNorthEdge},
};

TEST_F(WalkOutTest, EachClickAmongTheTreesTakesTamrelTowardTheGroundClickedOrTheBestPlaceFound) {
    for (const TreesCase& c : kTreesCases) {
        SCOPED_TRACE(c.script);
        const std::string script = reported(c.script);
        const std::string click = upToTheClick(reported(c.clickedBy));
        ASSERT_FALSE(script.empty());
        ASSERT_FALSE(click.empty());

        play(click + kSaveNow);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint from = object(kTamrel)->getLocation();
        const MotionTask* walk = actorMoveTask(actor(kTamrel));
        ASSERT_TRUE(walk && walk->isWalking()) << "the click ordered no walk";
        const TilePoint clicked = walk->finalTarget;
        // The premise: he stands among the trees, and the click is not at
        // his feet.
        ASSERT_LE(apart(from, c.among), kTile)
            << "the long presses leave him at (" << from.u << ", " << from.v << ")";
        ASSERT_GE(apart(from, clicked), 2 * kTile);
        const LoneWalk alone = loneWalk(object(kTamrel), clicked, kHeadlessBudget);

        play(script);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint ended = object(kTamrel)->getLocation();
        const int16_t before = apart(from, clicked), after = apart(ended, clicked);
        const std::string what = "from (" + std::to_string(from.u) + ", " + std::to_string(from.v) +
                                 ") clicked (" + std::to_string(clicked.u) + ", " +
                                 std::to_string(clicked.v) + "), ended at (" +
                                 std::to_string(ended.u) + ", " + std::to_string(ended.v) + ")";
        if (alone.reaches)
            EXPECT_LE(after, std::max<int>(before - kNearer, kThere)) << what;
        else
            EXPECT_LE(after, before) << what << ", best place found alone (" << alone.best.u << ", "
                                     << alone.best.v << ")";
    }
}

// Osgarth stood a unit off the doorway's middle, and the quick click's
// straight walk, which passes the doorway only along its middle, ended
// where it set off: now a searched walk follows and takes him in.
TEST_F(WalkOutTest, OsgarthLeadingWalksThroughTheOpenDoorIntoTheHouse) {
    const std::string saved = reported("door-osgarth.SAV");
    const std::string script = reported("door-osgarth.txt");
    ASSERT_FALSE(saved.empty());
    ASSERT_FALSE(script.empty());
    play(script, saved);
    ASSERT_FALSE(HasFatalFailure());
    // The premise: Osgarth leading, the door open.
    ASSERT_EQ(getCenterActorID(), kOsgarth);
    ASSERT_EQ(instanceAt(27, 17, ActiveItem::kindDoor)->getState(), 3) << "the door is not open";
    EXPECT_NE(object(kOsgarth)->IDParent(), kVillage);
}

}  // namespace
