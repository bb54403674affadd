// A spell cast from the mental window in a whole headless run of the demo
// world, by clicks only: Tamrel's portrait opens his individual view, the
// spells third of the mental inventory button opens his spells, a double
// click on the flame burst puts it on the pointer for a place, and a click
// on the grass beyond the brothers throws it there. His red mana falls on
// the mana indicator and the burst's fire shows in the map view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/game_run.h"

namespace {

// The mental window, and the part of the mana indicator below it.
constexpr Box kMentalWindow = {478, 114, 636, 329};
constexpr Box kManaBelowWindow = {476, 330, 626, 449};
constexpr Box kView = {20, 20, 460, 440};
constexpr int kShots = 30;

TEST(MentalCastTest, TheFlameBurstCastFromTheSpellsWindowSpendsManaAndBurns) {
    DaylightDemoDir dir;
    // Frame pixels: Tamrel's portrait in the trio view; the spells third of
    // the mental inventory button (485, 265, 44 wide); the flame burst, the
    // first cell of the mental window's view (the window at 478, 114, the
    // view at 2, 64 in it, the cells from 3, 0); the grass up and right of
    // the brothers, far enough from them that the burst's 48 units spare
    // them.
    std::string script =
        "1500 click left 520 58\n"
        "+800 move 507 285\n+800 screenshot view.png\n"
        "+100 click left\n+800 screenshot spells.png\n"
        "+100 click left 499 194\n+100 click left\n"
        "+300 move 400 130\n+500 screenshot aim.png\n+100 click left\n";
    for (int i = 0; i < kShots; i++)
        script += "+100 screenshot " + numberedShot("cast", i) + "\n";
    script += "+3000 screenshot after.png\n+100 key ctrl+c\n+500 key y\n";
    dir.write("cast.txt", script);
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=cast.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture view = shot(dir, "view.png");
    const Picture spells = shot(dir, "spells.png");
    const Picture aim = shot(dir, "aim.png");
    const Picture after = shot(dir, "after.png");
    for (const Picture* shot : {&view, &spells, &aim, &after})
        ASSERT_EQ(shot->width, 640u);
    // The spells window stands over the individual view.
    EXPECT_GT(differingPixels(view, spells, kMentalWindow), 10000);
    // The burst's five red mana of thirty shrink the indicator's red ball,
    // whose warm pixels go dark.
    EXPECT_EQ(differingPixels(spells, aim, kManaBelowWindow), 0);
    EXPECT_GT(differingPixels(aim, after, kManaBelowWindow), 20);
    EXPECT_LT(firePixels(after, kManaBelowWindow), firePixels(aim, kManaBelowWindow) - 10);
    // Its fire burns on the grass a while and is gone after.
    int mostFire = 0;
    for (int i = 0; i < kShots; i++) {
        const Picture picture = shot(dir, numberedShot("cast", i));
        ASSERT_EQ(picture.width, 640u) << i;
        mostFire = std::max(mostFire, firePixels(picture, kView));
    }
    EXPECT_GT(mostFire, firePixels(aim, kView) + 500);
    EXPECT_LT(firePixels(after, kView), firePixels(aim, kView) + 100);
}

}  // namespace
