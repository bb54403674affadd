// Runs one script of a compiled program headless, the way the engine calls
// scripts, and reports its answer.
#pragma once

#include <cstdint>
#include <string>

#include "objects/neighbours/script.h"

// What to run: export entry `entry` as a function, or, when `method` is 0 or
// more, method `method` of class `entry` with the class as its receiver. The
// block's words become the thread variables.
struct ScriptRunRequest {
    std::string path;
    uint16_t entry = 0;
    int16_t method = -1;
    ScriptArgs args;
    // A method's receiver: the class itself (-3), or with this set the
    // object whose id is word 0 of the block.
    bool onObject = false;
};

// Appends to `report` the result code with its meaning and the return
// value, and where and why an aborted run stopped. False when the program cannot be opened or lacks
// what was asked for (the failure is appended to `errors`), or the run fails (the engine's error
// text is then in the engine message buffer, and the instruction it stopped at in `errors`).
bool runScriptHeadless(const ScriptRunRequest& request, std::string& report, std::string& errors);

// The same with the program of the game that runs (a new game, say), with
// the built-ins live on its stores; `path` only names the run in messages.
bool runScriptInGame(const ScriptRunRequest& request, std::string& report, std::string& errors);
