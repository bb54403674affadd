// The game that the fuzz targets of whole saved games and of the built-ins
// run on: the demo world started up to a new game, made once, in the scratch
// folder, with the game's messages dropped.
#pragma once

#include "game/saveload.h"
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

// A new game of that world, made once: the chunk targets whose readers need
// its prototypes, actors and resources read over it.
inline void startDemoNewGame() {
    static const bool started = [] {
        startDemoGame();
        startNewGameState();
        return true;
    }();
    (void)started;
}
