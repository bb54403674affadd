// A villager spoken to in a whole headless run: two clicks walk the centre
// brother toward the lawn where the first villager wanders, a double click
// on the villager speaks to him, and his line shows above the map while its
// voice plays, and is gone once the voice has ended. The screenshots are
// written into the run's folder.
#include <gtest/gtest.h>

#include "tests/e2e/game_run.h"

namespace {

// Where the line shows: the villager stands near the view's top, so the
// image keeps to the view's upper margin.
constexpr Box kLineBox{30, 45, 400, 82};

// The pointer stays on the villager less than the hover time, so that his
// name does not come up under it.
TEST(SpeechTest, AVillagerSpokenToShowsHisLineUntilHisVoiceEnds) {
    DaylightDemoDir dir;
    dir.write("speak.txt",
              "1500 move 40 300\n+300 click left\n+6000 click left\n+6000 move 159 157\n"
              "+199 screenshot before.png\n+1 click left\n+100 click left\n+50 move 300 400\n"
              "+1500 screenshot said.png\n+9000 screenshot after.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=speak.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture before = shot(dir, "before.png");
    const Picture said = shot(dir, "said.png");
    const Picture after = shot(dir, "after.png");
    for (const Picture* shot : {&before, &said, &after})
        ASSERT_EQ(shot->width, 640u);
    // The two lines of text with their outlines, on the grass before and
    // after.
    EXPECT_GT(differingPixels(said, before, kLineBox), 2000);
    EXPECT_GT(differingPixels(said, after, kLineBox), 2000);
}

}  // namespace
