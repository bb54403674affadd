// Fuzzes the load of whole saved games: the driver's chunk order and
// required chunks, and every chunk reader it calls. Each input is the file
// of a slot, loaded as a load in play does: over the start-up of the demo
// world and a new game, so that every chunk reader finds the stores it
// fills, and with the play screen set up. A load either succeeds or fails
// with the engine's errors; after a load that succeeds, a step of the
// motions runs on what it holds, and the map view and the control panel are
// drawn once, so that what the readers let through is also stepped and
// drawn.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/errors/errors.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/services/screens.h"
#include "game/saveload.h"
#include "tests/fuzz/fuzzgame.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"

namespace {

constexpr int16_t kSlot = 7;

// A new game on the start-up, made once, whose saves are in the scratch
// folder, on the play screen with drawing on.
void startGame() {
    static const bool started = [] {
        startDemoGame();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        startNewGameState();
        playMode.setup();
        enableUIDrawing();
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startGame();
    if (std::FILE* file = std::fopen("007.SAV", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        readSavedGame(kSlot);
        updateMotionTasks();
        updateMainDisplay();
        updateAllUserControls();
        updateIndicators();
    } catch (const EngineError&) {
    }
    return 0;
}
