// A click on the spells window's close cross with the move and the press in
// one line (a jump), then two quick clicks at the same place, replayed as a
// player met it (tests/e2e/repro/spell-jump-close/): the first click in the
// window has taken the flame burst onto the pointer, and the jumped click
// closes the window, the burst still held. The next press, on Tamrel's ready
// items that the window had covered, was taken as the second half of a
// double click begun on the cross: it let go of the burst and ordered its
// use, and the third press took a ready item onto the pointer before that
// use put the burst there too, a failed check ("VERIFY failed in grabinfo").
//
// The premise first, from the script cut short with two screenshots: before
// the jump the window is open, and after it the window is closed with the
// burst on the pointer. Then the script as it stands plays to its end.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_run.h"

namespace {

constexpr const char* kJump = "20020 click left 502 154\n";
// The spells window's empty lower part, and the close cross the burst's
// picture covers once the window is gone.
constexpr Box kWindowFloor{490, 230, 630, 320};
constexpr Box kAtCross{494, 146, 511, 163};

std::string reported(const std::string& name) {
    return reproFile("spell-jump-close/" + name);
}

int creamPixels(const Picture& picture) {
    return countPixels(picture, kWindowFloor,
                       [](int r, int g, int b) { return r > 230 && g > 220 && b > 180; });
}

int orbPixels(const Picture& picture) {
    return countPixels(picture, kAtCross,
                       [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; });
}

TEST(SpellJumpCloseTest, AJumpedClickOnTheSpellsWindowsCloseCrossThenTwoMorePlaysOn) {
    const std::string script = reported("jump-close.txt");
    const size_t jump = script.find(kJump);
    ASSERT_NE(jump, std::string::npos);

    BuiltDemoDir premise;
    premise.write("play.txt", script.substr(0, jump) + "19900 screenshot before.png\n" + kJump +
                                  "+100 screenshot jumped.png\n+500 end\n");
    const Outcome cut = runGame(premise, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    ASSERT_EQ(cut.status, 0) << cut.errors;
    const Picture before = shot(premise, "before.png");
    const Picture jumped = shot(premise, "jumped.png");
    ASSERT_GT(creamPixels(before), area(kWindowFloor) * 9 / 10) << "the window was not open";
    ASSERT_LT(creamPixels(jumped), area(kWindowFloor) / 10)
        << "the jumped click did not close the window";
    ASSERT_GT(orbPixels(jumped), 40) << "the burst is not on the pointer";

    BuiltDemoDir run;
    run.write("play.txt", script);
    const Outcome outcome = runGame(run, {"QZV2_HOST=headless", "QZV2_INPUT=play.txt"});
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
}

}  // namespace
