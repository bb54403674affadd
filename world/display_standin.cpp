// Stand-in for the world display until the world subsystem lands: the
// disable flags and their message outputs, a cleared screen, and a black-out
// that ends the run.
#include <array>

#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/mainloop.h"
#include "core/msgout.h"
#include "core/panels/gpointer.h"
#include "core/services/display.h"

namespace {

// The screen is closed until the tower opens it.
int16_t displayFlags = kDisplayScreenClosed;

bool screenOpen() {
    return (displayFlags & kDisplayScreenClosed) == 0;
}

// Colour 0 over the whole screen, through the screen port, with the pointer
// put back on top.
void clearScreen() {
    if (!screenOpen())
        return;
    pointer.hide();
    PenState pens;
    screenPort.getPenState(pens);
    screenPort.setColor(0);
    screenPort.setMode(kDrawOpaque);
    screenPort.fillRect(screenPort.clip);
    screenPort.setPenState(pens);
    pointer.show();
}

void blackPalette() {
    static const std::array<uint8_t, 256 * 3> black{};
    if (screenOpen())
        WriteDacColors(black.data(), 0, 256);
}

}  // namespace

int16_t redrawDeferred = 0;

void setDisplayFlags(int16_t flags, int16_t clear) {
    const int16_t before = displayFlags;
    if (clear)
        displayFlags = static_cast<int16_t>(displayFlags & ~flags);
    else
        displayFlags = static_cast<int16_t>(displayFlags | flags);
    if (before == 0 && displayFlags != 0)
        selectMessageOutput(kBufferOutput);
    if (before != 0 && displayFlags == 0)
        selectMessageOutput(kMessageBoxOutput);
}

bool displayEnabled(int16_t mask) {
    return (displayFlags & mask) == 0;
}
bool isDisplayPaused() {
    return (displayFlags & kDisplayPaused) != 0;
}
void disableDisplay() {
    setDisplayFlags(kDisplayNotEnabled, 0);
}
void enableDisplay() {
    clearScreen();
    setDisplayFlags(kDisplayNotEnabled, 1);
}

void blackOutDisplay() {
    silenceMessageBuffer();
    clearScreen();
    blackPalette();
    setDisplayFlags(kDisplayBlackedOut, 0);
    gameRunning = 0;
}

void refreshDisplay() {
    if (displayFlags != 0)
        redrawDeferred = 1;
    else
        redrawDeferred = 0;
}

void updateDayNightPalette() {}

void resetDisplayState() {
    displayFlags = kDisplayScreenClosed;
    redrawDeferred = 0;
}
