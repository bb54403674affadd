#include "core/errors/breakkeys.h"

#include <cstdint>

#include "core/errors/msgout.h"
#include "core/mainloop.h"
#include "core/platform/dos.h"
#include "core/platform/machine.h"
#include "core/services/display.h"

volatile std::sig_atomic_t breakPressed = 0;

namespace {

constexpr int kAreYouSureYouWantToExit = 36;

struct SavedBreakState {
    uint8_t dosChecking = 0;
    InterruptHandler ctrlBreak = nullptr;
    InterruptHandler ctrlC = nullptr;
};
SavedBreakState saved;

}  // namespace

void breakKeyHandler() {
    breakPressed = 1;
}

int32_t hookBreakKeys() {
    saved.dosChecking = getBreakCheck();
    setBreakCheck(0);
    saved.ctrlBreak = getInterruptVector(kCtrlBreakInterrupt);
    saved.ctrlC = getInterruptVector(kCtrlCInterrupt);
    setInterruptVector(kCtrlBreakInterrupt, breakKeyHandler);
    setInterruptVector(kCtrlCInterrupt, breakKeyHandler);
    return 1;
}

void restoreBreakKeys() {
    setInterruptVector(kCtrlBreakInterrupt, saved.ctrlBreak);
    setInterruptVector(kCtrlCInterrupt, saved.ctrlC);
    setBreakCheck(saved.dosChecking);
}

void checkBreakKey() {
    if (hostStopRequested()) {
        // Stopped from outside, or nobody is left to answer: the loops end as
        // after a confirmed quit. The picture stays, so that the last frame
        // shows where the run stopped.
        gameRunning = 0;
        return;
    }
    if (!breakPressed)
        return;
    breakPressed = 0;
    requestQuit();
}

void requestQuit() {
    const bool yes = gameRunning == 0 || errorPrompt(kAreYouSureYouWantToExit, "%s", "");
    if (yes)
        blackOutDisplay();
}
