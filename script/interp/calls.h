// Calls and returns of the interpreter: script functions in the same or
// another code segment, built-in functions, methods of script objects and of
// the engine's records, and the return out of a frame.
#pragma once

#include "script/interp/machine.h"

// What an instruction asks of the slice.
enum class Step { Next, EndSlice, Finished };

Step callFunction(Machine& machine, bool far);
Step callBuiltin(Machine& machine, bool pushResult);
Step callMethod(Machine& machine, bool pushResult);
Step returnFromFunction(Machine& machine, bool withValue);
