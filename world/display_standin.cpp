// Stand-in for the world display until the world subsystem lands: the
// disable flags and their message outputs, a black screen, and a black-out
// that ends the run.
#include <vector>

#include "core/mainloop.h"
#include "core/msgout.h"
#include "core/platform/host.h"
#include "core/services/display.h"

namespace {

// The screen is closed until the tower opens it.
int16_t displayFlags = kDisplayScreenClosed;

void showBlackScreen() {
    host::Host* machine = host::current();
    if (!machine)
        return;
    static const std::vector<uint8_t> black(host::kScreenWidth * host::kScreenHeight, 0);
    static const std::vector<host::Colour> palette(256, host::Colour{0, 0, 0});
    machine->present(black.data(), palette.data());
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
    showBlackScreen();
    setDisplayFlags(kDisplayNotEnabled, 1);
}

void blackOutDisplay() {
    silenceMessageBuffer();
    showBlackScreen();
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
