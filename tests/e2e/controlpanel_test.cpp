// The control panel in a whole headless run: the trio view shows the three
// brothers' blocks; a click on the second brother's portrait makes him the
// centre (the view follows him) and shows his block in the individual view,
// and a click on that portrait returns to the trio view. The screenshots are
// written into the run's folder.
#include <gtest/gtest.h>

#include "tests/e2e/game_run.h"

namespace {

constexpr Box kMapView{20, 20, 460, 440};
// The portrait of the first block, and how far down the next blocks lie.
constexpr Box kPortrait{489, 22, 554, 94};
constexpr unsigned kBlockStep = 150;

// The pixels of block `blockA`'s portrait in `a` that differ from those of
// block `blockB`'s portrait in `b`.
int portraitDifference(const Picture& a, unsigned blockA, const Picture& b, unsigned blockB) {
    int differing = 0;
    for (unsigned y = kPortrait.y0; y < kPortrait.y1; ++y)
        for (unsigned x = kPortrait.x0; x < kPortrait.x1; ++x)
            differing +=
                a.colour(x, y + blockA * kBlockStep) != b.colour(x, y + blockB * kBlockStep);
    return differing;
}

TEST(ControlPanelTest, APortraitClickMakesHimTheCentreAndShowsHisOwnView) {
    DaylightDemoDir dir;
    dir.write("panel.txt",
              "1500 move 200 150\n+1500 screenshot trio.png\n"
              "+100 click left 520 208\n+100 move 200 150\n+1500 screenshot individual.png\n"
              "+100 click left 520 58\n+100 move 200 150\n+1000 screenshot back.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=panel.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture trio = readPng((dir.path() / "trio.png").string());
    const Picture individual = readPng((dir.path() / "individual.png").string());
    const Picture back = readPng((dir.path() / "back.png").string());
    for (const Picture* shot : {&trio, &individual, &back})
        ASSERT_EQ(shot->width, 640u);

    // Three different faces in the trio view.
    EXPECT_GT(portraitDifference(trio, 0, trio, 1), 500);
    EXPECT_GT(portraitDifference(trio, 0, trio, 2), 500);
    // The individual view shows Osgarth's face in the first block, and
    // nothing of the trio's blocks below it.
    EXPECT_EQ(portraitDifference(individual, 0, trio, 1), 0);
    EXPECT_GT(portraitDifference(trio, 1, individual, 1), 500);
    // The view follows him.
    EXPECT_GT(differingPixels(trio, individual, kMapView), 1000);
    // Back in the trio view, the blocks stand as before.
    for (unsigned block = 0; block < 3; ++block)
        EXPECT_EQ(portraitDifference(back, block, trio, block), 0) << block;
}

}  // namespace
