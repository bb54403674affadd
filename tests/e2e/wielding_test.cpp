// The venom blade wielded by clicks alone in a whole headless run: a double
// click on it in the centre brother's ready items takes it and uses it, and
// the brother goes on being drawn holding it, whether the imagery has a
// sprite for it in his hand or not.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

// Tamrel's first ready cell, which holds the blade, with the background
// around it, and the ground where he stands at the start, his blue coat in
// its middle.
constexpr Box kBladeCell = {485, 114, 529, 158};
constexpr const char* kBladeAt = "507 136";
constexpr Box kTamrel = {226, 220, 254, 268};
constexpr const char* kAside = "100 420";

// The pixels of the box in the blue of Tamrel's coat.
int coatPixels(const Picture& picture, const Box& box) {
    return countPixels(picture, box,
                       [](int r, int g, int b) { return b >= 100 && b > r + 40 && b > g + 20; });
}

TEST(WieldingTest, TheBladeDoubleClickedInTheReadyCellIsWieldedAndTheBrotherDrawn) {
    DaylightDemoDir dir;
    dir.write("wield.txt", std::string("1500 move ") + kAside + "\n+100 screenshot before.png\n" +
                               "+100 move " + kBladeAt + "\n+100 click left\n+100 click left\n" +
                               "+1500 move " + kAside + "\n+800 screenshot wielded.png\n" +
                               "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=wield.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture before = shot(dir, "before.png");
    const Picture wielded = shot(dir, "wielded.png");
    ASSERT_EQ(before.width, 640u);
    ASSERT_EQ(wielded.width, 640u);
    // The cell's background shows the blade in use.
    EXPECT_GT(differingPixels(before, wielded, kBladeCell), 20);
    // He is there in his coat before and after.
    EXPECT_GT(coatPixels(before, kTamrel), 15);
    EXPECT_GT(coatPixels(wielded, kTamrel), 15);
}

}  // namespace
