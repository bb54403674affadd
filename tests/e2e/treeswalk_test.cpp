// Quick clicks from among the trees at the forest's edge, in whole headless
// runs of the demo world. A long press walks Tamrel in among the trees,
// where he stops with trunks round him; his brothers take their places in
// the band round him, one of them often in the one way out. A quick click
// then walks him toward the place clicked wherever a held button walks him:
// where there is no way round his brothers, his walk heads through their
// places, and each brother moves on as his leader comes near. The games saved in each run are
// loaded here to see where he stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/saveload.h"
#include "motion/motion.h"
#include "tests/e2e/game_run.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/apart.h"

namespace {

// The long press of the first spot: the pointer at the foot of the view,
// the button held for ten seconds. Tamrel stops among the trunks of the
// forest's edge, about (290, 120), and his brothers take their places in
// the band round him.
constexpr const char* kIntoTheTrees = "1500 move 210 410\n+200 press left\n+10000 release left\n";

// Saves through the options dialog, leaving the game to play on: into the
// slot the form offers (the first in a new run), and into the slot below
// the last one used.
constexpr const char* kSave = " key o\n+500 key s\n+800 key w\n+100 key enter\n+800 key esc\n";
constexpr const char* kSaveBelow =
    " key o\n+800 key s\n+300 key down\n+300 text \"C\"\n+100 key enter\n+1000 key esc\n";
constexpr const char* kQuit = "+500 key ctrl+c\n+500 key y\n";

class TreesWalkTest : public DemoGameTest {
protected:
    TreesWalkTest() : DemoGameTest(Options{.savesHere = true}) {}

    static TilePoint tamrel() { return object(kTamrel)->getLocation(); }
    // Where Tamrel stands in the run's saved game of the slot.
    static TilePoint savedPlace(const ScopedTempDir& run, int16_t slot) {
        EXPECT_TRUE(std::filesystem::exists(run.path() / ("00" + std::to_string(slot) + ".SAV")));
        clearGameState();
        readSavedGame(slot);
        return tamrel();
    }
    // Where the walk that Tamrel has in the saved game of the slot goes.
    static TilePoint walkTarget(int16_t slot) {
        clearGameState();
        readSavedGame(slot);
        const MotionTask* walk = actorMoveTask(actor(kTamrel));
        EXPECT_TRUE(walk && walk->isWalking()) << "no walk under way";
        return walk && walk->isWalking() ? walk->finalTarget : tamrel();
    }
    static void play(const ScopedTempDir& run, const std::string& script) {
        run.write("play.txt", script);
        const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(outcome.errors, "");
    }
};

// Each click 40 to 60 units away on the lawn, to the north-west (along v)
// and to the north (along u and v); the pick gives the middle of the tile
// clicked, which a game saved at once reads from his walk, and where the
// walk ends.
TEST_F(TreesWalkTest, AQuickClickOnTheLawnWalksTamrelOutFromAmongTheTrees) {
    for (const auto& [direction, place] :
         {std::pair{"north-west", "107 209"}, std::pair{"north", "235 203"}}) {
        SCOPED_TRACE(direction);
        DaylightDemoDir run;
        play(run, std::string(kIntoTheTrees) + "+200 move " + place + "\n+300 click left\n+100" +
                      kSave + "+5000" + kSaveBelow + kQuit);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint clicked = walkTarget(0);
        const TilePoint out = savedPlace(run, 1);
        EXPECT_EQ(out.u, clicked.u);
        EXPECT_EQ(out.v, clicked.v);
    }
}

// A game saved in play with Tamrel among the trees at the forest's edge, at
// (299, 101), his brothers in their places in the band, replayed as a
// player met it: loaded, then a quick click at a point of open lawn, four
// seconds, a save. Each click walked him nowhere while the button held
// there walked him out. Now each moves him 24 units and more toward the
// place clicked, which a run that saves at once reads from his walk.
TEST_F(TreesWalkTest, FromTheSavedGameAmongTheTreesEachQuickClickOnTheLawnWalksTamrelToward) {
    const std::string saved = std::string(QZV2_SOURCE_DIR) + "/tests/e2e/repro/forest.SAV";
    const std::string load =
        "100 key space\n+100 key space\n+2000 key o\n+500 key l\n+800 key enter\n";
    constexpr TilePoint kStart{299, 101, 0};
    for (const char* lawn : {"150 200", "150 120", "300 120", "80 200"}) {
        SCOPED_TRACE(lawn);
        TilePoint clicked, walked;
        for (const int wait : {100, 4000}) {
            DemoDir run;
            copyDemoVideos(run.path());
            std::filesystem::copy_file(saved, run.path() / "000.SAV");
            play(run, load + "+2000 move " + lawn + "\n+300 click left\n+" + std::to_string(wait) +
                          kSaveBelow + kQuit);
            ASSERT_FALSE(HasFatalFailure());
            if (wait == 100) {
                // The premise: the game among the trees was loaded.
                const TilePoint loaded = savedPlace(run, 1);
                ASSERT_LE(apart(loaded, kStart), 8) << "the saved game was not loaded";
                clicked = walkTarget(1);
            } else {
                walked = savedPlace(run, 1);
            }
        }
        EXPECT_LE(apart(walked, clicked), apart(kStart, clicked) - 24)
            << "clicked (" << clicked.u << ", " << clicked.v << "), walked to (" << walked.u << ", "
            << walked.v << ")";
    }
}

// Four spots among the trees, each reached by a long press toward the
// forest from the start, and from each a click about 56 units away in each
// of the eight directions. A click counts when no label shows under the
// pointer (nothing but the ground and the trees is there) and the button
// held there three seconds brings Tamrel a step or more nearer the place
// that a quick click there picks (read from his walk in a game saved at
// once); the quick click then brings him as near as the held button does,
// or two steps or more nearer, within ten seconds.
class TreesSpotTest : public TreesWalkTest, public testing::WithParamInterface<const char*> {};

// Tamrel's feet in the frame once the view has settled on him, and the
// points round them: 56 units along u, v or both, two pixels across and one
// down for a unit along u, two across the other way and one down along v.
constexpr int kFeetX = 240, kFeetY = 268;
// A walking step.
constexpr int16_t kStep = 4;
constexpr struct {
    int du, dv;
} kAround[] = {{56, 0}, {40, 40}, {0, 56}, {-40, 40}, {-56, 0}, {-40, -40}, {0, -56}, {40, -40}};

// A label under the pointer, in the pointer text's light yellow.
bool labelUnder(const Picture& picture, int x, int y) {
    const Box line{unsigned(std::max(0, x - 60)), unsigned(y + 10), unsigned(x + 60),
                   unsigned(y + 40)};
    return countPixels(picture, line, [](int r, int g, int b) {
               return r == 0xff && g == 0xf3 && b == 0xa2;
           }) > 20;
}

TEST_P(TreesSpotTest, EveryQuickClickOnOpenGroundThatAHeldButtonWalksToMovesTamrelTowardIt) {
    const std::string intoTheTrees =
        std::string("1500 move ") + GetParam() + "\n+200 press left\n+10000 release left\n";
    DaylightDemoDir there;
    play(there, intoTheTrees + "+200" + kSave + kQuit);
    ASSERT_FALSE(HasFatalFailure());
    const TilePoint start = savedPlace(there, 0);
    int counted = 0;
    for (const auto& d : kAround) {
        const int x = kFeetX + 2 * (d.du - d.dv), y = kFeetY - (d.du + d.dv);
        const std::string point = std::to_string(x) + " " + std::to_string(y);
        SCOPED_TRACE(point);
        const std::string hover =
            intoTheTrees + "+200 move " + point + "\n+1200 screenshot h.png\n";

        DaylightDemoDir quick;
        play(quick, hover + "+100 click left\n+100" + kSave + "+10000" + kSaveBelow + kQuit);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint clicked = walkTarget(0);
        const TilePoint walked = savedPlace(quick, 1);
        const bool label = labelUnder(shot(quick, "h.png"), x, y);

        DaylightDemoDir held;
        play(held, hover + "+100 press left\n+3000 release left\n+1000" + kSave + kQuit);
        ASSERT_FALSE(HasFatalFailure());
        const TilePoint heldTo = savedPlace(held, 0);
        const int16_t before = apart(start, clicked);
        if (label || apart(heldTo, clicked) > before - kStep)
            continue;
        ++counted;
        EXPECT_LE(apart(walked, clicked), std::max<int>(apart(heldTo, clicked), before - 2 * kStep))
            << "from (" << start.u << ", " << start.v << ") clicked (" << clicked.u << ", "
            << clicked.v << "), walked to (" << walked.u << ", " << walked.v << ")";
    }
    EXPECT_GE(counted, 1);
}

INSTANTIATE_TEST_SUITE_P(LongPresses, TreesSpotTest,
                         testing::Values("210 410", "320 410", "430 410", "100 410"));

}  // namespace
