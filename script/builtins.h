// The tables of built-in functions that scripts call: CCALL reaches
// globalCFuncs, a method call the member table of the receiver's kind.
#pragma once

#include <cstdint>

// Takes a pointer to the first argument word (argument k is the k-th word
// above it) and returns the result.
using ScriptBuiltin = int16_t (*)(int16_t* args);

struct ScriptBuiltinTable {
    const ScriptBuiltin* entries;
    uint16_t numEntries;
};

extern ScriptBuiltinTable objectCFuncs;
extern ScriptBuiltinTable activeItemCFuncs;
extern ScriptBuiltinTable missionCFuncs;
extern ScriptBuiltinTable globalCFuncs;
