// The game that the fuzz targets of whole saved games and of the built-ins
// run on: the demo world started up to a new game, made once, in the scratch
// folder, with the game's messages dropped.
#pragma once

#include "tests/fuzz/scratch.h"
#include "tests/support/core_state.h"
#include "tests/support/game_start.h"

inline void startDemoGame() {
    static const bool started = [] {
        startFuzzInput();
        resetCoreState();
        static StartedUpToNewGame game;
        return true;
    }();
    (void)started;
}
