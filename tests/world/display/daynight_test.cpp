/*
 * Checks which palette reaches the screen as the hour, the map, dialogs and display fades change.
 * Each frame sets the tick and runs the day and night update, which keeps a blend of the midnight
 * and noon palettes for the current hour and fades the screen toward it. The tests compare that
 * blend and the DAC's colours with blends they work out themselves. The settings, calendar, map
 * number and palettes are globals, so the fixture puts them in a known state before each test.
 */
#include <gtest/gtest.h>

#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/panels/windows/dialog.h"
#include "core/time/calender.h"
#include "tests/world/palette_fixture.h"
#include "world/display/display.h"
#include "world/view/mapview.h"

namespace {

class DayNightTest : public PaletteTest {
protected:
    DayNightTest() {
        loadTestPalettes();
        resetCalender();
        settings.night = 1;
        currentMapNum = 0;
        clearPalette();
    }
    // The night option and the map number outlive the fixture, so they are put back for the tests
    // that follow.
    ~DayNightTest() override {
        settings.night = keptNight;
        currentMapNum = 0;
    }

    // Runs the day and night at a tick.
    void frameAt(uint32_t tick) {
        // The tick comes first, because the update works out the fade's progress from it.
        setTick(tick);
        updateDayNightPalette();
    }
    static PaletteBytes noon() { return paletteAt(static_cast<const uint8_t*>(*noonPalette)); }
    // The palette of a light level from 0 (midnight) to 12 (noon).
    static PaletteBytes lit(int32_t level) {
        PaletteBytes out(kPaletteBytes);
        blendPalettes(out.data(), static_cast<const uint8_t*>(*midnightPalette),
                      static_cast<const uint8_t*>(*noonPalette), level, 12);
        return out;
    }
    // Member initialisers run before the constructor's body, so this holds the option as it was
    // before the body sets it to 1.
    const int16_t keptNight = settings.night;

    // Half of the 100-tick fade from black to midnight's light.
    static PaletteBytes halfwayToNight() {
        PaletteBytes halfway(kPaletteBytes);
        blendPalettes(halfway.data(), flatPalette(0).data(), lit(7).data(), 50, 100);
        return halfway;
    }
};

}  // namespace

TEST_F(DayNightTest, WithTheNightOptionOffTheDayStaysAtNoonAndNothingIsWrittenAgain) {
    settings.night = 0;
    calender.hour = 0;
    frameAt(0);
    EXPECT_EQ(paletteAt(dayNightPalette), noon());
    EXPECT_EQ(fadeDuration, 100);
    frameAt(100);
    EXPECT_EQ(dacColours(), noon());
    // The fade is over at tick 100, so from here a single palette write would remove the mark and
    // fail the test.
    markDac();
    for (uint32_t tick = 101; tick < 400; tick += 7)
        frameAt(tick);
    EXPECT_TRUE(dacMarked());
}

TEST_F(DayNightTest, TheOutdoorMapFadesToTheLightOfTheHour) {
    calender.hour = 0;
    frameAt(0);
    // Hour 0 gives level 7 of 12, not 0, so the outdoor night is already 7/12 of the way from
    // midnight's palette to noon's.
    EXPECT_EQ(lastLightLevel, 7);
    EXPECT_EQ(paletteAt(dayNightPalette), lit(7));
    frameAt(50);
    EXPECT_EQ(dacColours(), halfwayToNight());
    frameAt(100);
    EXPECT_EQ(dacColours(), lit(7));
    EXPECT_EQ(fadeDuration, 0);
}

TEST_F(DayNightTest, OnlyTheOutdoorMapFollowsTheDayAndAMapChangeSwitchesAtOnce) {
    calender.hour = 0;
    frameAt(0);
    frameAt(100);
    ASSERT_EQ(dacColours(), lit(7));

    // Leaving the outdoor map shows noon on the very next frame, without the 100-tick fade.
    currentMapNum = 1;
    frameAt(101);
    EXPECT_EQ(dacColours(), noon());
    // The light changes while the map is another: the blend follows it, the
    // screen does not.
    calender.hour = 12;
    frameAt(102);
    EXPECT_EQ(lastLightLevel, 12);
    EXPECT_EQ(paletteAt(dayNightPalette), lit(12));
    EXPECT_EQ(fadeDuration, 0);
    calender.hour = 0;
    frameAt(103);
    EXPECT_EQ(paletteAt(dayNightPalette), lit(7));
    EXPECT_EQ(dacColours(), noon());

    // The blend was kept at level 7 while the other map was shown, so coming back needs no fade
    // either.
    currentMapNum = 0;
    frameAt(104);
    EXPECT_EQ(dacColours(), lit(7));
    EXPECT_EQ(fadeDuration, 0);
}

TEST_F(DayNightTest, ADialogHoldsThePaletteAndItsFade) {
    calender.hour = 0;
    frameAt(0);
    GameMode::setStack(&dialogMode, nullptr);
    GameMode::update();
    markDac();
    calender.hour = 12;
    // Without the dialog this frame would be halfway through the fade and would see a new hour;
    // instead the light level, the palette and the DAC all stay as they were.
    frameAt(50);
    EXPECT_TRUE(dacMarked());
    EXPECT_EQ(lastLightLevel, 7);
    EXPECT_EQ(paletteAt(currentPalette), flatPalette(0));

    // Setting the hour back keeps the fade's target at level 7. The fade counts from its start at
    // tick 0, so at tick 50 it goes on at half and not from black.
    calender.hour = 0;
    GameMode::popTo(0);
    frameAt(50);
    EXPECT_EQ(dacColours(), halfwayToNight());
}

TEST_F(DayNightTest, NestedDisplayFadesActOnlyAtTheirEnds) {
    // Each host pass moves the clock by 14,286 microseconds, about 70 passes a second; the fades
    // need a moving clock to take any time.
    host.passStep = 14286;
    currentMapNum = 1;
    fadeDisplayIn();  // the one that ends the start-up
    EXPECT_EQ(fadeOutNest, 0);
    EXPECT_EQ(dacColours(), noon());

    const uint32_t start = gameTime;
    fadeDisplayOut();
    EXPECT_EQ(dacColours(), flatPalette(0));
    EXPECT_FALSE(paletteWritesAllowed());
    EXPECT_GE(gameTime - start, 20u);
    // The inner pair only moves the nesting count from 1 to 2 and back, so it must add no passes.
    const int passes = host.endPassCount;

    fadeDisplayOut();
    fadeDisplayIn();
    EXPECT_EQ(host.endPassCount, passes);
    EXPECT_EQ(fadeOutNest, 1);
    EXPECT_FALSE(paletteWritesAllowed());

    redrawDeferred = 0;
    fadeDisplayIn();
    EXPECT_EQ(fadeOutNest, 0);
    EXPECT_TRUE(paletteWritesAllowed());
    EXPECT_EQ(redrawDeferred, 1);  // the refresh was asked for, with no window to draw
    EXPECT_EQ(dacColours(), noon());
    EXPECT_GT(host.endPassCount, passes);
}

TEST_F(DayNightTest, AFadeInWithoutItsFadeOutIsIgnored) {
    host.passStep = 14286;
    fadeDisplayIn();
    // The extra fade in leaves the count at 0 rather than -1, so the next fade out brings it to 1
    // and really darkens the screen.
    fadeDisplayIn();
    EXPECT_EQ(fadeOutNest, 0);
    fadeDisplayOut();
    EXPECT_EQ(fadeOutNest, 1);
    EXPECT_EQ(dacColours(), flatPalette(0));
    EXPECT_FALSE(paletteWritesAllowed());
}

TEST_F(DayNightTest, ADisplayFadeEndsAtOnceWhenTheClockCannotMove) {
    currentMapNum = 1;
    // A host clock that stands still.
    fadeDisplayIn();
    EXPECT_EQ(dacColours(), noon());
    // A paused game clock, whatever the host clock does: the fades take no
    // more than the frame times of their palette writes.
    host.passStep = 14286;
    pauseGameClock();
    const uint64_t start = host.micros;
    fadeDisplayOut();
    EXPECT_EQ(dacColours(), flatPalette(0));
    fadeDisplayIn();
    EXPECT_EQ(dacColours(), noon());
    // Both fades together must take less than ten passes, or 142,860 microseconds, although game
    // time never moves.
    EXPECT_LT(host.micros - start, 10u * 14286);
    resumeGameClock();
}
