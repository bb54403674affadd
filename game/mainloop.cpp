// The main loop's pass and the display frame: the per-pass and per-frame
// services of every subsystem, in their order.
#include "core/mainloop.h"

#include "core/errors/breakkeys.h"
#include "core/errors/msgout.h"
#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/keyboard.h"
#include "core/platform/machine.h"
#include "core/resources/rserver.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/time/gameclock.h"
#include "core/time/gamerate.h"
#include "media/front/audiofront.h"
#include "media/video/video.h"
#include "media/video/videoseq.h"
#include "motion/motionstate.h"
#include "world/display/display.h"
#include "world/display/vpal.h"

namespace {

void passSteps() {
    messageRate.update();
    if (errorTextWritten) {
        // Every error text ends the run, and the run then failed.
        blackOutDisplay();
        runSucceeded = 0;
        return;
    }
    checkBreakKey();
    if (isDisplayPaused())
        return;
    updateAudio();
    if (GameMode::pending())
        GameMode::update();
    dispatchMouseEvents();
    int16_t key, qualifier;
    if (ReadKey(key, qualifier))
        windowManager.handleKey(key, qualifier);
    windowManager.handleTimer(static_cast<int32_t>(gameTime >> 2));
    if (!serviceVideo())
        runDisplayFrame();
    if (endingRequested) {
        endingRequested = 0;
        playRequestedEnding();
    }
}

}  // namespace

void runMainLoopPass() {
    passSteps();
    // The emulated machine's turn: input is gathered and the host paces the loop.
    endHostPass(false);
}

void runDisplayFrame() {
    if (!displayEnabled())
        return;
    updateDayNightPalette();
    if (GameMode* top = GameMode::top())
        top->frame();
    engineRate.update();
    updateIndicators();
    if (redrawDeferred)
        refreshDisplay();
    RServerPoll();
    updateAudio();
    runPathFinder();
    writeFrameRateLines();
}
