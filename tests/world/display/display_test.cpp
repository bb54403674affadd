/*
 * Tests how a set of flags switches the game's display on and off, and what follows for refreshes,
 * palette writes, the held picture, the video mode and the game clock. Where a test needs the
 * display on, it first clears the screen-closed flag. refreshDisplay then draws through
 * mainWindow; with the video flag set or no window there, it leaves redrawDeferred set instead. A
 * palette held back waits in palettePending for a later refresh. This state is global, so results
 * are read from those variables, the DAC, the screen's pixels and the test window's list of
 * updates.
 */
#include "world/display/display.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors/msgout.h"
#include "core/mainloop.h"
#include "core/panels/gpointer.h"
#include "core/platform/videocard.h"
#include "core/services/screens.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "objects/grabinfo.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/screen/panel_fixture.h"
#include "tests/support/screen/scripted_console.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/world/palette_fixture.h"
#include "world/display/heldpicture.h"
#include "world/display/vpal.h"

namespace {

constexpr Rect16 kWholeScreen = {0, 0, 640, 480};

// Holds the screen and a window covering all of it, with the test palettes loaded. The window is
// not hooked up here: a test that expects updates must point mainWindow at it.
class DisplayTest : public PaletteTest {
protected:
    DisplayTest() { loadTestPalettes(); }
    // mainWindow may point at this fixture's own window, which is about to be destroyed, so it is
    // cleared. Interface drawing is a global switch that a test may leave off.
    ~DisplayTest() override {
        mainWindow = nullptr;
        enableUIDrawing();
    }

    // The screen opened: the display on.
    void openScreen() { setDisplayFlags(kDisplayScreenClosed, 1); }
    // Looks at pixel values, not colours: value 0 everywhere counts as black whatever the palette
    // holds.
    bool screenIsBlack() const {
        return std::all_of(screen.pixels(), screen.pixels() + 640 * 480,
                           [](uint8_t pixel) { return pixel == 0; });
    }
    bool screenShowsPicture() const {
        return std::equal(screen.pixels(), screen.pixels() + 640 * 480, heldPicture().pixels);
    }
    // Counts updates of exactly 640 by 480 at the origin. Smaller ones, such as a pointer's, do
    // not count.
    size_t updatesOfWholeScreen() const {
        return size_t(std::count_if(window.updates.begin(), window.updates.end(), [](Rect16 r) {
            return r.x == 0 && r.y == 0 && r.width == 640 && r.height == 480;
        }));
    }

    SvgaScreen screen;
    TestWindow window{kWholeScreen, 0};
};

}  // namespace

// A report goes out only when the display turns on or off: then the
// interface's drawing follows, and the message output becomes the message
// box (which shows what the memory buffer held) or the buffer.
TEST_F(DisplayTest, OnlyTurningOnOrOffIsReported) {
    ScriptedConsole console;
    // The flags carry over from row to row, so the order matters. Paused and video are both set by
    // the fourth row; clearing paused leaves video, and the display stays off until the seventh
    // row clears that too.
    const struct {
        int32_t bits;
        int16_t clear;
        bool on, heldTextShown;
    } steps[] = {
        {kDisplayScreenClosed, 1, true, false},  // the screen opens
        {kDisplayPaused, 0, false, false},
        {kDisplayPaused, 0, false, false},  // set again: no second report
        {kDisplayVideo, 0, false, false},   // a second reason
        {kDisplayPaused, 1, false, false},  // one of the two goes
        {kDisplayPaused, 1, false, false},  // cleared again
        {kDisplayVideo, 1, true, true},     // the last one goes
        {kDisplayVideo, 1, true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "flags " << s.bits << (s.clear ? " cleared" : " set"));
        // Emptied first, so that the search below sees just what the flag change itself put out.
        console.clearText();
        setDisplayFlags(s.bits, s.clear);
        EXPECT_EQ(isUIDrawingEnabled(), s.on);
        EXPECT_EQ(console.text().find("held") != std::string::npos, s.heldTextShown);
        console.clearText();
        // Leaves a message for the next step to find. Printed while the display is off, it stays
        // in the buffer and must surface when the display turns on, as in the seventh row; printed
        // while on, it reaches the console at once.
        printToMessager("held");
        EXPECT_EQ(console.text().empty(), !s.on);
    }
}

TEST_F(DisplayTest, ARefreshDrawsOnlyWhileTheDisplayIsOnAndWritesAPaletteHeldBack) {
    mainWindow = &window;
    openScreen();
    refreshDisplay();
    EXPECT_EQ(updatesOfWholeScreen(), 1u);
    EXPECT_EQ(redrawDeferred, 0);

    // With the display off the refresh adds no update, so the count stays at 1, but it is
    // remembered as owed.
    setDisplayFlags(kDisplayVideo, 0);
    refreshDisplay();
    EXPECT_EQ(updatesOfWholeScreen(), 1u);
    EXPECT_EQ(redrawDeferred, 1);

    // The mark put in the DAC is still there after the resume, so neither setPalette nor
    // resumePaletteWrites has written the colours. They wait in palettePending until the refresh
    // below, made with the display on.
    suspendPaletteWrites();
    markDac();
    setPalette(flatPalette(12).data());
    resumePaletteWrites();
    EXPECT_TRUE(dacMarked());
    EXPECT_EQ(palettePending, 1);

    setDisplayFlags(kDisplayVideo, 1);
    refreshDisplay();
    EXPECT_EQ(updatesOfWholeScreen(), 2u);
    EXPECT_EQ(redrawDeferred, 0);
    EXPECT_EQ(palettePending, 0);
    EXPECT_EQ(dacColours(), flatPalette(12));

    // With the display on but no window to draw through, the refresh is owed again.
    mainWindow = nullptr;
    refreshDisplay();
    EXPECT_EQ(redrawDeferred, 1);
}

TEST_F(DisplayTest, TheScreenGoesToOneVideoAtATimeAndComesBack) {
    beginVideoDisplay();
    EXPECT_NE(VideoMode(), kSvgaMode);
    // A second begin fails its check and does not nest, so the one end below is enough to bring
    // the screen's mode back.
    EXPECT_EQ(failedCheckText(beginVideoDisplay), "Video : nested videos not supported\n");
    endVideoDisplay();
    EXPECT_EQ(VideoMode(), kSvgaMode);
    EXPECT_EQ(videoActive, 0);
    // An end with no video active changes nothing.
    endVideoDisplay();
    EXPECT_EQ(VideoMode(), kSvgaMode);
}

TEST_F(DisplayTest, TheBuiltInPictureShowsWhileTheDisplayIsOffAndLeavesTheFlags) {
    openScreen();
    disableDisplay();
    applyHeldPalette();
    EXPECT_TRUE(screenShowsPicture());
    EXPECT_EQ(heldPictureShown, 1);
    const HeldPicture& picture = heldPicture();
    const PaletteBytes dac = dacColours();
    // Four bytes an entry in the picture become three in the DAC, and 8 bits a component become 6:
    // 255 >> 2 is 63.
    for (int entry : {0, 1, 60, 97, 160, 255})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(dac[entry * 3 + c], picture.palette[entry * 4 + c] >> 2) << entry;
    // The argument picks the flags to look at. The disable has set its own flag, so asking for
    // that one fails, while asking for all the others passes.
    EXPECT_FALSE(displayEnabled(kDisplayNotEnabled));
    EXPECT_TRUE(displayEnabled(~kDisplayNotEnabled));
    EXPECT_FALSE(isUIDrawingEnabled());
}

TEST_F(DisplayTest, ConvertingAPaletteShiftsEachComponentAndSkipsTheFourthByte) {
    uint8_t palette8[1024];
    // The fourth bytes are 0xFF, which would show as 63 if one were taken for a colour. The others
    // wrap at 256: entry 100, component 1 is byte 401, stored as 145 and converted to 36.
    for (int i = 0; i < 1024; ++i)
        palette8[i] = static_cast<uint8_t>(i % 4 == 3 ? 0xFF : i);
    PaletteBytes out(kPaletteBytes);
    convertPalette(palette8, out.data());
    for (int entry : {0, 1, 100, 255})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out[entry * 3 + c], uint8_t(entry * 4 + c) >> 2) << entry;
}

TEST_F(DisplayTest, TheBlackOutIsForGood) {
    mainWindow = &window;
    openScreen();
    applyHeldPalette();
    blackOutDisplay();
    EXPECT_TRUE(screenIsBlack());
    EXPECT_EQ(dacColours(), flatPalette(0));
    EXPECT_EQ(gameRunning, 0);
    EXPECT_EQ(messageBufferSilenced, 1);
    EXPECT_FALSE(displayEnabled(kDisplayBlackedOut));
    // A refresh after the blackout does not reach the window: the count is still 0.
    refreshDisplay();
    EXPECT_EQ(updatesOfWholeScreen(), 0u);
}

TEST_F(DisplayTest, APauseStopsTheGameClockOnceAndTheResumeStartsIt) {
    openScreen();
    pauseDisplay();
    // Pauses are not counted: the single resume below undoes both.
    pauseDisplay();
    EXPECT_TRUE(isDisplayPaused());
    EXPECT_FALSE(displayEnabled());
    EXPECT_TRUE(gameTime.paused());
    resumeDisplay();
    EXPECT_FALSE(isDisplayPaused());
    EXPECT_TRUE(displayEnabled());
    EXPECT_FALSE(gameTime.paused());
    // The clock follows the ticks again and reads exactly 10, with nothing left over from the
    // pause.
    setTick(10);
    EXPECT_EQ(uint32_t(gameTime), 10u);
}

TEST_F(DisplayTest, TheFirstFrameFadesInFromBlack) {
    host.passStep = 14286;
    mainWindow = &window;
    openScreen();
    disableDisplay();
    applyHeldPalette();  // as the intro leaves the screen
    // Set to something other than plain, so that the check at the end proves enableDisplay resets
    // it.
    mouseInfo.setIntent(intentTake);
    enableDisplay();
    EXPECT_TRUE(displayEnabled());
    EXPECT_EQ(fadeOutNest, 0);
    EXPECT_EQ(heldPictureShown, 0);
    // The picture is gone; what is left is the pointer.
    EXPECT_LT(std::count_if(screen.pixels(), screen.pixels() + 640 * 480,
                            [](uint8_t pixel) { return pixel != 0; }),
              32 * 32);
    EXPECT_EQ(dacColours(), paletteAt(dayNightPalette));
    EXPECT_EQ(lastLightLevel, calender.lightLevel(12));
    EXPECT_GE(updatesOfWholeScreen(), 3u);
    EXPECT_EQ(redrawDeferred, 0);
    // drawPos includes the hot offset; taking it off gives the spot pointed at, the middle of the
    // 640 by 480 screen.
    EXPECT_EQ(pointer.drawPos.x - pointer.hotOffset.x, 320);
    EXPECT_EQ(pointer.drawPos.y - pointer.hotOffset.y, 240);
    EXPECT_EQ(mouseInfo.intent, intentPlain);
}

// The display is on only with no flag set; undoing the disable turns it on
// and reports it like any change.
TEST_F(DisplayTest, TheDisplayIsOnWithNoFlagAndUndoingTheDisableTurnsItOn) {
    // Before openScreen the screen-closed flag is still set.
    EXPECT_FALSE(isDisplayOn());
    openScreen();
    EXPECT_TRUE(isDisplayOn());
    disableDisplay();
    EXPECT_FALSE(isDisplayOn());
    EXPECT_FALSE(isUIDrawingEnabled());
    undoDisableDisplay();
    EXPECT_TRUE(isDisplayOn());
    EXPECT_TRUE(isUIDrawingEnabled());
    pauseDisplay();
    EXPECT_FALSE(isDisplayOn());
    resumeDisplay();
}

// A palette write asked for is made by the next refresh; a refresh owed can
// be forgotten.
TEST_F(DisplayTest, ARequestedPaletteWriteWaitsForTheRefreshAndAnOwedRefreshCanBeDropped) {
    mainWindow = &window;
    openScreen();
    setPalette(flatPalette(12).data());
    requestPaletteWrite();
    EXPECT_EQ(palettePending, 1);
    // Marked after the request, so colours found in the DAC later must come from the refresh and
    // not from setPalette.
    markDac();
    refreshDisplay();
    EXPECT_EQ(palettePending, 0);
    EXPECT_EQ(dacColours(), flatPalette(12));

    setDisplayFlags(kDisplayVideo, 0);
    refreshDisplay();
    EXPECT_EQ(redrawDeferred, 1);
    clearFullRefresh();
    EXPECT_EQ(redrawDeferred, 0);
    setDisplayFlags(kDisplayVideo, 1);
}

// The built-in picture is drawn again only while it is marked as shown; a
// palette of four-byte entries is set converted.
TEST_F(DisplayTest, TheBuiltInPictureIsRedrawnOnlyWhileMarked) {
    openScreen();
    // Without the mark this call draws nothing. Setting the mark does not draw either; it takes
    // the next call to do so, which also sets the picture's palette.
    redrawHeldPicture();
    EXPECT_TRUE(screenIsBlack());
    markHeldPicture();
    EXPECT_EQ(heldPictureShown, 1);
    redrawHeldPicture();
    EXPECT_TRUE(screenShowsPicture());
    PaletteBytes expected(kPaletteBytes);
    convertPalette(heldPicture().palette, expected.data());
    EXPECT_EQ(dacColours(), expected);

    uint8_t palette8[1024];
    // Multiples of 4 from 0 to 252, which the conversion turns into 0 to 63 without loss.
    for (int i = 0; i < 1024; ++i)
        palette8[i] = static_cast<uint8_t>(4 * (i % 64));
    setConvertedPalette(palette8);
    convertPalette(palette8, expected.data());
    EXPECT_EQ(dacColours(), expected);
    // The converted colours go to the current palette as well as to the DAC.
    EXPECT_EQ(paletteAt(currentPalette), expected);
}
