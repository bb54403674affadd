// Fuzzes the load of whole saved games: the driver's chunk order and
// required chunks, and every chunk reader it calls. Each input is the file
// of a slot, loaded as a load in play does: over the start-up of the demo
// world and a new game, so that every chunk reader finds the stores it
// fills, and with the play screen set up. A load either succeeds or fails
// with the engine's errors. What a load lets through must run: after a load
// that succeeds, one world step runs on what it holds, as the main loop's
// first would, and the control panel is drawn; an engine error there (a
// failed check) ends the run with its text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "game/saveload.h"
#include "tests/fuzz/fuzzgame.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"
#include "world/view/tilemode.h"

namespace {

constexpr int16_t kSlot = 7;

// A new game on the start-up, made once, whose saves are in the scratch
// folder, on the play screen.
void startGame() {
    static const bool started = [] {
        startDemoGame();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        startNewGameState();
        playMode.setup();
        return true;
    }();
    (void)started;
}

// Each input is a run of its own. The message box of a failed load ends its
// run at the box's first main-loop pass: the display blacked out, and the
// interface's drawing with it, the loops stopped and the error text noted.
// All of that is put back, and the drawing turned on as the first frame of
// play turns it on.
void startRun() {
    errorTextWritten = 0;
    messageBufferSilenced = 0;
    setDisplayFlags(kDisplayBlackedOut, 1);
    enableUIDrawing();
    gameRunning = 1;
    runSucceeded = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGame();
    startRun();
    if (std::FILE* file = std::fopen("007.SAV", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        readSavedGame(kSlot);
    } catch (const EngineError&) {
        return 0;
    }
    // The engine's messages are held, so that a failure's text can be shown.
    SetMessageBuffering(true);
    ClearMessageBuffer();
    try {
        runWorldStep();
        updateAllUserControls();
        updateIndicators();
    } catch (const EngineError&) {
        std::fprintf(stderr, "a saved game that loads fails in play: %s\n", MessageBufferText());
        std::abort();
    }
    return 0;
}
