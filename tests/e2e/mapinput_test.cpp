// The pointer over the demo village in whole headless runs: a click on open
// ground walks the centre brother there (the view following him), the house's
// door is under the pointer's arrow, what lies under the pointer is named
// once the hover time has passed, and a rock within the centre brother's
// reach is taken onto the pointer. The screenshots of each are written into
// the run's folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// Frame pixels of the start view: the house's door, a brother where he
// stands once the brothers have taken their places in the band, and open
// ground on the path. The pointer moves once the play
// screen is up, so that the map view sees it. The centre brother is too far
// from the door to use it with a double click; a click on the ground walks
// him there, and the view follows him.
TEST(MapInputTest, AClickOnTheGroundWalksThereAndABrotherUnderThePointerIsNamed) {
    DaylightDemoDir dir;
    dir.write("clicks.txt",
              "1500 move 160 198\n+500 click left\n+100 click left\n+300 screenshot door.png\n"
              "+100 move 296 212\n+1500 screenshot brother.png\n"
              "+100 move 300 330\n+500 click left\n+3000 screenshot ground.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=clicks.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture door = shot(dir, "door.png");
    const Picture brother = shot(dir, "brother.png");
    const Picture ground = shot(dir, "ground.png");
    for (const Picture* shot : {&door, &brother, &ground})
        ASSERT_EQ(shot->width, 640u);
    // The arrow over the door, where the later shot shows the bare door.
    EXPECT_GT(differingPixels(door, brother, {160, 198, 168, 210}), 10);
    // The name and the gauge below the arrow over the brother.
    EXPECT_GT(differingPixels(brother, door, {269, 229, 329, 251}), 100);
    // The view has followed the walk.
    const unsigned x0 = 20, y0 = 20, x1 = 460, y1 = 440;
    EXPECT_GT(differingPixels(ground, brother, {x0, y0, x1, y1}), (x1 - x0) * (y1 - y0) / 3);
}

// The demo's rock moved from (340, 280) to (440, 252), a step from where
// the centre brother stands: over it the pointer shows the hand and the
// rock's name; a click takes it, and the pointer then carries its picture.
TEST(MapInputTest, ARockInReachIsTakenOntoThePointer) {
    DaylightDemoDir dir;
    ASSERT_TRUE(dir.moveRock("b801fc00"));

    dir.write("take.txt",
              "1500 move 200 232\n+800 screenshot over-rock.png\n+100 click left\n"
              "+300 screenshot taken.png\n+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=take.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture over = shot(dir, "over-rock.png");
    const Picture taken = shot(dir, "taken.png");
    ASSERT_EQ(over.width, 640u);
    ASSERT_EQ(taken.width, 640u);
    // The hand gives way to the rock's picture round the pointer.
    EXPECT_GT(differingPixels(over, taken, {188, 222, 214, 242}), 50);
}

}  // namespace
