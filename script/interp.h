// The interpreter of the script byte code: a stack machine over signed
// 16-bit words that runs one thread in slices of at most 16 instructions.
#pragma once

#include <cstdint>

#include "script/thread.h"

// The thread being interpreted; built-in functions read their context from it.
extern Thread* currentThread;

constexpr int kSliceLength = 16;

// The instruction at which the interpreter last stopped a thread on a fault,
// for those who run scripts by hand: its code segment, its offset and its
// opcode (-1 when the code ended before it), and the text written to debug
// status line 0 for a thread ended as aborted. A fatal error has no text
// here: the engine's message says why. Cleared by the program's start-up.
struct ScriptStop {
    bool stopped = false;
    bool fatal = false;
    const char* text = nullptr;
    int16_t seg = 0;
    uint16_t offset = 0;
    int16_t opcode = -1;
};
extern ScriptStop lastScriptStop;

// Runs at most one slice of the thread; 1 when it finished by returning from
// its outermost function during this slice, otherwise 0.
int16_t runSlice(Thread& thread);
