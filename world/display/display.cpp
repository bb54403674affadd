/*
 * Gates drawing on one word of disable flags: the display is on only while every flag is clear,
 * and setDisplayFlags compares that state before and after a change, so message output and
 * interface drawing switch only on a real transition. A refresh asked for while the display is off
 * is remembered as owed, as is a palette write, until refreshDisplay runs with the display on. The
 * pause and the video hand-over keep markers of their own beside the flags, so a repeated pause or
 * an unmatched return does nothing.
 */
#include "world/display/display.h"

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/mainloop.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/window.h"
#include "core/services/screens.h"
#include "core/time/gameclock.h"
#include "world/display/heldpicture.h"
#include "world/display/vpal.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"

int16_t redrawDeferred = 0;
int16_t displayPaused = 0;
int16_t paletteWritesSuspended = 0;
int16_t palettePending = 0;
int16_t videoActive = 0;

namespace {

// The screen is closed until the tower opens it.
int32_t displayFlags = kDisplayScreenClosed;

constexpr Rect16 kWholeScreen = {0, 0, 640, 480};

// The interface draws and the message box speaks only while the display is
// on; otherwise messages wait in the memory buffer.
void reportDisplayChange(bool wasOn) {
    const bool on = displayFlags == 0;
    if (on == wasOn)
        return;
    if (on) {
        selectMessageOutput(kMessageBoxOutput);
        enableUIDrawing();
    } else {
        disableUIDrawing();
        selectMessageOutput(kBufferOutput);
    }
}

}  // namespace

void setDisplayFlags(int32_t flags, int16_t clear) {
    // Taken before the change: with two flags set, clearing one leaves the display off before and
    // after, and nothing is switched.
    const bool wasOn = displayFlags == 0;
    if (clear)
        displayFlags &= ~flags;
    else
        displayFlags |= flags;
    reportDisplayChange(wasOn);
}

bool displayEnabled(int32_t mask) {
    return (displayFlags & mask) == 0;
}

bool isDisplayPaused() {
    return (displayFlags & kDisplayPaused) != 0;
}

void disableDisplay() {
    setDisplayFlags(kDisplayNotEnabled, 0);
}

void undoDisableDisplay() {
    setDisplayFlags(kDisplayNotEnabled, 1);
}

bool isDisplayOn() {
    return displayFlags == 0;
}

void pauseDisplay() {
    if (displayPaused)
        return;
    setDisplayFlags(kDisplayPaused, 0);
    stopAudioForVideo();
    pauseGameClock();
    displayPaused = 1;
}

void resumeDisplay() {
    if (!displayPaused)
        return;
    // Undoes pauseDisplay with the flag last, so the display can count as on only once the clock
    // and audio calls are done.
    displayPaused = 0;
    resumeGameClock();
    restoreAudioAfterVideo();
    setDisplayFlags(kDisplayPaused, 1);
}

void blackOutDisplay() {
    silenceMessageBuffer();
    blankScreen();
    setDisplayFlags(kDisplayBlackedOut, 0);
    gameRunning = 0;
}

void refreshDisplay() {
    if (!mainWindow || displayFlags != 0) {
        redrawDeferred = 1;
        return;
    }
    drawMainDisplay();
    mainWindow->update(kWholeScreen);
    redrawDeferred = 0;
    if (palettePending) {
        // Dropped before the write, so a request made during applyPalette stays for the next
        // refresh.
        palettePending = 0;
        applyPalette();
    }
}

void drawOnScreen(const std::function<void(gScreenDrawPort& port)>& draw) {
    if (!screenPort.page)
        return;
    pointer.hide();
    {
        const PenGuard pens(screenPort);
        screenPort.setMode(kDrawOpaque);
        draw(screenPort);
    }
    pointer.show();
}

void blankScreen() {
    drawOnScreen([](gScreenDrawPort& port) {
        port.setColor(0);
        port.fillRect(kWholeScreen);
    });
    clearPalette();
}

void applyHeldPalette() {
    const int32_t kept = displayFlags;
    // Written directly, not through setDisplayFlags, so this brief on state switches neither the
    // message output nor interface drawing.
    displayFlags = 0;
    showHeldPicture();
    displayFlags = kept;
}

void beginVideoDisplay() {
    if (videoActive)
        throw EngineError("Video : nested videos not supported\n");
    videoActive = 1;
    CloseSvgaScreen();
}

void endVideoDisplay() {
    if (!videoActive)
        return;
    OpenSvgaScreen(screenPort);
    videoActive = 0;
}

void suspendPaletteWrites() {
    paletteWritesSuspended = 1;
}

void resumePaletteWrites() {
    paletteWritesSuspended = 0;
    palettePending = 1;
}

bool paletteWritesAllowed() {
    return !paletteWritesSuspended;
}

void requestPaletteWrite() {
    palettePending = 1;
}

void clearFullRefresh() {
    redrawDeferred = 0;
}

void resetDisplayState() {
    displayFlags = kDisplayScreenClosed;
    redrawDeferred = 0;
    displayPaused = 0;
    paletteWritesSuspended = 0;
    palettePending = 0;
    videoActive = 0;
}
