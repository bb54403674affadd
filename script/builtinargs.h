// What the built-in functions share, in script/builtins/ and beside the
// subsystems they call: their receiver, their arguments and the checks on the
// ids that scripts pass them.
#pragma once

#include <algorithm>
#include <cstdint>

#include "objects/store/objects.h"
#include "script/builtins.h"
#include "script/interp/interp.h"

// The number of argument words of the call being made.
inline int builtinArgCount() {
    return currentThread != nullptr ? currentThread->argCount : 0;
}

// Runs `f` on a copy of its first `arity` arguments in which the words that
// the call did not pass are 0, so that a call with too few arguments reads
// nothing past the words the script pushed.
template <ScriptBuiltin f, int arity>
int16_t withArgs(int16_t* args) {
    int16_t copy[arity] = {};
    std::copy_n(args, std::clamp(builtinArgCount(), 0, arity), copy);
    return f(copy);
}

// The most arguments that a built-in of fixed arguments reads.
constexpr int kMostFixedArgs = 8;
template <ScriptBuiltin f>
constexpr ScriptBuiltin fixedArgs = withArgs<f, kMostFixedArgs>;

// The receiver of a member call: the object whose id the call put in thread
// variable 0.
GameObject* builtinSelf();
// The record of an id that a script passed: fatal ("Invalid object ID")
// for an id that names nothing.
GameObject* builtinObject(ObjectID id);
// The text of string `n` of the calling thread's code segment.
const char* builtinString(int16_t n);
// A script class or schedule that a script gives a record, as the record
// keeps it: a failed check for an export entry the program lacks, which a
// saved game holding it would be refused for.
uint16_t builtinScriptClass(int16_t word);
