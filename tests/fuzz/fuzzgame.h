// The game that the fuzz targets of whole saved games and of the built-ins
// run on: the demo world started up to a new game, made once, in the scratch
// folder, with the game's messages dropped; and the start of an input on it.
// The game runs on a machine of its own (fuzzMachine).
#pragma once

#include <cstdio>

#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "game/saveload.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/core/core_state.h"
#include "tests/support/demo/game_start.h"
#include "tests/support/screen/fake_host.h"
#include "world/display/display.h"

// The machine the demo game runs on: its clock moves only when a target
// moves it, and its input is closed. Once the play screen is up a fatal
// report asks in the requester, whose loop would wait for ever for an
// answer from no machine; on this one it ends at once, and the input ends
// with the report's text.
inline FakeHost& fuzzMachine() {
    static FakeHost machine;
    machine.closed = true;
    return machine;
}

inline FuzzInput startDemoGame() {
    static const bool started = [] {
        enterFuzzFolder();
        fuzzMachine();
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

// A new game of that world on the play screen with the map view up, made
// once, whose saves go to the scratch folder: the targets that play it.
inline void startDemoPlayScreen() {
    static const bool started = [] {
        const FuzzInput input = startDemoGame();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        startNewGameState();
        GameMode::setStack(&playMode, &tileMode, nullptr);
        GameMode::update();
        enableDisplay();
        return true;
    }();
    (void)started;
}
