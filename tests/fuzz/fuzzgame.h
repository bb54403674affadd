// The game that the fuzz targets of whole saved games and of the built-ins
// run on: the demo world started up to a new game, made once, in the scratch
// folder, with the game's messages dropped; and the start of an input on it.
#pragma once

#include "game/saveload.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/core_state.h"
#include "tests/support/game_start.h"

inline FuzzInput startDemoGame() {
    static const bool started = [] {
        enterFuzzFolder();
        resetCoreState();
        static StartedUpToNewGame game;
        return true;
    }();
    (void)started;
    return startFuzzInput();
}

// A new game of that world, made once: the chunk targets whose readers need
// its prototypes, actors and resources read over it.
inline FuzzInput startDemoNewGame() {
    static const bool started = [] {
        const FuzzInput input = startDemoGame();
        startNewGameState();
        return true;
    }();
    (void)started;
    return startFuzzInput();
}
