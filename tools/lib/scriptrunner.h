// Runs one script of a compiled program headless, the way the engine calls
// scripts, and reports its answer and the built-in calls it made.
#pragma once

#include <cstdint>
#include <string>

// What to run: export entry `entry` as a function, or, when `method` is 0 or
// more, method `method` of class `entry` with the class as its receiver.
struct ScriptRunRequest {
    std::string path;
    uint16_t entry = 0;
    int16_t method = -1;
};

// Appends to `report` the result code with its meaning and the return
// value, then one line for each built-in call. False when the program cannot
// be opened (the failure is appended to `errors`) or the run fails (the
// engine's error text is then in the engine message buffer).
bool runScriptHeadless(const ScriptRunRequest& request, std::string& report, std::string& errors);
