// The record of built-in calls that the stand-in built-ins keep: each answers
// 0 and notes its table, number and arguments. The tests and the script
// runner tool read it.
#pragma once

#include <cstdint>
#include <vector>

struct BuiltinCall {
    static constexpr int kMostArgs = 8;
    // "object", "mission" or "global".
    const char* table;
    uint16_t number;
    // The receiver's id for a member call (thread variable 0 during it).
    int16_t receiver;
    int16_t argCount;
    // The first arguments, as many as argCount up to kMostArgs.
    int16_t args[kMostArgs];
};

// The last calls, oldest first.
const std::vector<BuiltinCall>& builtinCalls();
void clearBuiltinCalls();
