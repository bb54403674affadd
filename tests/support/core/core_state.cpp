#include "tests/support/core/core_state.h"

#include <memory>

#include "core/errors/breakkeys.h"
#include "core/errors/msgout.h"
#include "core/gamemode.h"
#include "core/graphics/screenport.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "core/panels/gpointer.h"
#include "core/platform/dospath.h"
#include "core/platform/videocard.h"
#include "core/time/gameclock.h"
#include "core/tower.h"
#include "motion/motionstate.h"
#include "world/display/display.h"

void resetCoreState() {
    GameMode::popTo(0);
    gameTime = GameClock();  // a failed save or load leaves it paused
    resetMessageOutputs();
    resetDisplayState();
    ResetVideoCard();
    // The screen port leaves the page of the card that was just switched off.
    screenPort.page = nullptr;
    // The pointer as built: no image, nothing hidden, at the top left.
    std::destroy_at(&pointer);
    std::construct_at(&pointer);
    gameRunning = 1;
    runSucceeded = 1;
    gameStarted = 0;
    endingRequested = 0;
    breakPressed = 0;
    towerStep = 0;
    heapFreesEnabled = 1;
    setDosCurrentDirectory("");
    // Motion tasks of an earlier test point at its objects: forget them.
    initMotionTasks();
}
