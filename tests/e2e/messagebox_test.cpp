// The demo's chest, used for the first time, points the user in a message
// box at the brass plate in its lid and, once that is answered by its
// accelerator key, shows the plate on a placard that a click takes away;
// only its later uses open it. The screenshots of each are written into the
// run's folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// The message box and the third placard, where the screen shows them.
constexpr Box kMessageBox = {133, 111, 133 + 374, 111 + 146};
constexpr Box kBrassPlate = {183, 111, 183 + 274, 111 + 145};
// The message box's strip left of the plate, which the placard leaves.
constexpr Box kLeftOfPlate = {133, 111, 183, 111 + 146};

// The chest moved beside the centre brother; a double click on it uses it.
TEST(MessageBoxTest, TheChestsMessageIsAnsweredByItsKeyAndThePlacardGoesAtAClick) {
    DaylightDemoDir dir;
    ASSERT_TRUE(dir.moveChest("b801fc00"));
    dir.write("chest.txt",
              "1500 move 200 232\n+800 screenshot before.png\n+100 click left\n+100 click left\n"
              "+1500 screenshot asked.png\n+100 key r\n+800 screenshot placard.png\n"
              "+100 move 600 400\n+100 click left\n+800 screenshot after.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=chest.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture before = shot(dir, "before.png");
    const Picture asked = shot(dir, "asked.png");
    const Picture placard = shot(dir, "placard.png");
    const Picture after = shot(dir, "after.png");
    ASSERT_EQ(asked.width, 640u);
    // The message box covers the view; the key rakes it away and the
    // placard, narrower, stands in its middle.
    EXPECT_GT(differingPixels(before, asked, kMessageBox), area(kMessageBox) * 3 / 4);
    EXPECT_GT(differingPixels(asked, placard, kBrassPlate), area(kBrassPlate) / 2);
    EXPECT_LT(differingPixels(before, placard, kLeftOfPlate), area(kLeftOfPlate) / 4);
    // The click took the placard away; the view is back.
    EXPECT_GT(differingPixels(placard, after, kBrassPlate), area(kBrassPlate) * 3 / 4);
    EXPECT_LT(differingPixels(before, after, kBrassPlate), area(kBrassPlate) / 4);
}

}  // namespace
