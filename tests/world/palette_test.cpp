/*
 * Checks palette loading, blending and fading, and what reaches the DAC, the colour registers a
 * test can read back here. The loading tests put a noon palette of their own into the tile group
 * and look at the midnight and dark palettes that come with it; the display tests begin with
 * loadTestPalettes and a known current palette. The current palette, the fade and the clock are
 * shared state, so the order of calls matters: setTick moves the time, and a fade shows new
 * colours when fadeStep runs. Flat palettes, one value in each byte, let a single number describe
 * a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/errors/errors.h"
#include "tests/support/core/failed_check.h"
#include "tests/world/palette_fixture.h"
#include "world/display/vpal.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

}  // namespace

TEST_F(PaletteTest, MidnightKeepsTheInterfaceColoursAndDarkensTheRest) {
    // The cases sample both sides of each border: 0 to 9, 240 to 243 and 245 to 255 keep their
    // colour, 10 to 239 and 244 change. Expected red is a third and green a half, rounded down.
    // Blue rises: 20 becomes 30, half as much again, and 40 becomes 51, halfway to 63; 31 and 32
    // lie where the smaller of the two results changes over.
    const struct {
        int entry;
        Rgb noon, midnight;
    } cases[] = {
        {0, {60, 60, 40}, {60, 60, 40}},   {9, {60, 60, 40}, {60, 60, 40}},
        {10, {60, 60, 40}, {20, 30, 51}},  {100, {60, 60, 20}, {20, 30, 30}},
        {150, {7, 5, 32}, {2, 2, 47}},     {200, {2, 1, 31}, {0, 0, 46}},
        {239, {63, 63, 63}, {21, 31, 63}}, {240, {60, 60, 40}, {60, 60, 40}},
        {243, {60, 60, 40}, {60, 60, 40}}, {244, {60, 60, 40}, {20, 30, 51}},
        {245, {60, 60, 40}, {60, 60, 40}}, {255, {60, 60, 40}, {60, 60, 40}},
    };
    PaletteBytes noon = flatPalette(0);
    for (const auto& c : cases) {
        noon[c.entry * 3] = c.noon.r;
        noon[c.entry * 3 + 1] = c.noon.g;
        noon[c.entry * 3 + 2] = c.noon.b;
    }
    openTileGroup(&noon);
    loadPalettes();

    const auto* midnight = static_cast<const uint8_t*>(*midnightPalette);
    for (const auto& c : cases) {
        const uint8_t* m = midnight + c.entry * 3;
        EXPECT_EQ(m[0], c.midnight.r) << "entry " << c.entry;
        EXPECT_EQ(m[1], c.midnight.g) << "entry " << c.entry;
        EXPECT_EQ(m[2], c.midnight.b) << "entry " << c.entry;
    }
    // Making midnight must leave the noon colours as they were read.
    EXPECT_EQ(paletteAt(static_cast<const uint8_t*>(*noonPalette)), noon);
    EXPECT_EQ(paletteAt(static_cast<const uint8_t*>(*darkPalette)), flatPalette(0));
}

TEST_F(PaletteTest, AMissingOrShortNoonPaletteIsFatalAndLeavesNothing) {
    const PaletteBytes shortOne(kPaletteBytes - 1, 20);
    // A null pointer is a tile group without the palette, the other case is one byte short. Both
    // end in the same error, and none of the three handles may stay set after it.
    for (const PaletteBytes* noon : {static_cast<const PaletteBytes*>(nullptr), &shortOne}) {
        openTileGroup(noon);
        EXPECT_EQ(failedCheckText(loadPalettes), "Error reading resource ID 'PAL'.\n");
        EXPECT_EQ(noonPalette, nullptr);
        EXPECT_EQ(midnightPalette, nullptr);
        EXPECT_EQ(darkPalette, nullptr);
        closeTileGroup();
    }
    // Extra bytes are no error: the first kPaletteBytes are taken and the 32 after them ignored.
    const PaletteBytes longer(kPaletteBytes + 32, 20);
    openTileGroup(&longer);
    loadPalettes();
    EXPECT_EQ(paletteAt(static_cast<const uint8_t*>(*noonPalette)), flatPalette(20));
}

TEST_F(PaletteTest, BlendFloorsAndKeepsTheLowEightBits) {
    // The share of the way is a fraction of 256, itself cut to a whole number: 1 of 3 is 85, and
    // 10 * 85 = 850. The scaled difference is floored, not cut toward zero, before it is added to
    // the start: 63 to 0 at 1 of 2 gives 63 - 32 = 31.
    const struct {
        uint8_t from, to;
        int32_t amount, total;
        uint8_t expected;
    } cases[] = {
        {0, 10, 1, 3, 3},      // 850 / 256 = 3.3
        {10, 0, 1, 3, 6},      // -850 / 256 = -3.3, floored to -4
        {63, 0, 1, 2, 31},     // -31.5 floored
        {20, 40, 2, 2, 40},    // the whole way
        {20, 40, 0, 9, 20},    // no way at all
        {250, 10, 3, 2, 146},  // past the end: -110 keeps its low 8 bits
        {5, 60, -1, 4, 247},   // backwards: -13.75 floored, then 8 bits
    };
    for (const auto& c : cases) {
        const PaletteBytes from = flatPalette(c.from), to = flatPalette(c.to);
        PaletteBytes out(kPaletteBytes);
        blendPalettes(out.data(), from.data(), to.data(), c.amount, c.total);
        EXPECT_EQ(out, flatPalette(c.expected))
            << int(c.from) << " to " << int(c.to) << ", " << c.amount << "/" << c.total;
    }
    PaletteBytes out(kPaletteBytes);
    EXPECT_EQ(failedCheckText([&] { blendPalettes(out.data(), out.data(), out.data(), 1, 0); }),
              "VERIFY failed in vpal, line N: (totalTime != 0)\n");
}

TEST_F(PaletteTest, AFadeFollowsTheGameClockAndWritesOnlyWhatChanged) {
    loadTestPalettes();
    setPalette(flatPalette(0).data());
    startFade(flatPalette(40).data(), 4);
    // The fade covers 40 in 4 ticks, so 10 a tick. The repeated tick 1 and tick 9 change no
    // colour, and the DAC must keep its mark, the flat 33. The step that reaches the end returns
    // false but still writes the final 40.
    const struct {
        uint32_t tick;
        bool running;
        uint8_t shown;
        bool written;
    } steps[] = {
        {0, true, 0, false}, {1, true, 10, true},  {1, true, 10, false},
        {3, true, 30, true}, {4, false, 40, true}, {9, false, 40, false},
    };
    for (const auto& s : steps) {
        setTick(s.tick);
        markDac();
        EXPECT_EQ(fadeStep(), s.running) << "tick " << s.tick;
        EXPECT_EQ(paletteAt(currentPalette), flatPalette(s.shown)) << "tick " << s.tick;
        EXPECT_EQ(dacColours(), s.written ? flatPalette(s.shown) : flatPalette(33))
            << "tick " << s.tick;
    }
    EXPECT_EQ(fadeDuration, 0);
}

TEST_F(PaletteTest, ANewFadeSetsOutFromWhereTheRunningOneStands) {
    loadTestPalettes();
    setPalette(flatPalette(0).data());
    startFade(flatPalette(40).data(), 4);
    setTick(2);
    fadeStep();
    // The step at tick 2 left the palette at 20, so halfway to 0 is 10 at tick 3. Setting out from
    // the old fade's start or target would show 0 or 20 there.
    startFade(flatPalette(0).data(), 2);
    setTick(3);
    EXPECT_TRUE(fadeStep());
    EXPECT_EQ(paletteAt(currentPalette), flatPalette(10));
    setTick(4);
    EXPECT_FALSE(fadeStep());
    EXPECT_EQ(dacColours(), flatPalette(0));
}

TEST_F(PaletteTest, AFadeWhoseStartLiesAheadOfTheClockEndsAtOnce) {
    loadTestPalettes();
    setTick(10);
    setPalette(flatPalette(0).data());
    startFade(flatPalette(40).data(), 100);
    // With its start moved ahead of the clock the fade has no sensible elapsed time; it must jump
    // to its target instead of hanging for the ticks in between.
    fadeStart += 1000;
    EXPECT_FALSE(fadeStep());
    EXPECT_EQ(dacColours(), flatPalette(40));
}

TEST_F(PaletteTest, TheSavedPaletteComesBack) {
    loadTestPalettes();
    setPalette(flatPalette(12).data());
    savePalette();
    clearPalette();
    EXPECT_EQ(dacColours(), flatPalette(0));
    restorePalette();
    EXPECT_EQ(dacColours(), flatPalette(12));
    PaletteBytes copy(kPaletteBytes);
    getPalette(copy.data());
    EXPECT_EQ(copy, flatPalette(12));
}

// The dark and noon palettes are shown at once; showing noon cancels a fade
// that would have carried the palette away from it.
TEST_F(PaletteTest, TheDarkAndTheNoonPaletteAreShownAndNoonStays) {
    loadTestPalettes();
    setPalette(flatPalette(12).data());
    showDarkPalette();
    EXPECT_EQ(dacColours(), flatPalette(0));
    startFade(flatPalette(40).data(), 4);
    showNoonPalette();
    EXPECT_EQ(dacColours(), testNoonPalette());
    // Tick 9 is past the fade's four ticks, so a fade still running would now put up the flat 40.
    setTick(9);
    EXPECT_FALSE(fadeStep());
    EXPECT_EQ(dacColours(), testNoonPalette());
}

// The first bytes of the palette are replaced, as many as asked up to a whole
// palette, and the palette is written.
TEST_F(PaletteTest, SettingPaletteBytesReplacesTheFirstOnes) {
    loadTestPalettes();
    const PaletteBytes source(kPaletteBytes + 1, 5);
    // A count of 0 replaces nothing yet still writes: the DAC must go from its mark to the flat
    // 12. The source has one byte more than a palette so that the last count stays within it.
    for (int32_t count : {0, 6, kPaletteBytes, kPaletteBytes + 1}) {
        SCOPED_TRACE(count);
        setPalette(flatPalette(12).data());
        markDac();
        setPaletteBytes(source.data(), count);
        PaletteBytes expected = flatPalette(12);
        std::fill_n(expected.begin(), std::min(count, kPaletteBytes), 5);
        EXPECT_EQ(paletteAt(currentPalette), expected);
        EXPECT_EQ(dacColours(), expected);
    }
}

TEST_F(PaletteTest, TheModalHookLeavesThePaletteAlone) {
    loadTestPalettes();
    setPalette(flatPalette(12).data());
    markDac();
    paletteModalHook();
    EXPECT_TRUE(dacMarked());
    EXPECT_EQ(paletteAt(currentPalette), flatPalette(12));
}
