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

// What a run of slices did: 1 when the thread finished by returning from its
// outermost function in the last of them, otherwise 0; and how many ran.
struct SliceRun {
    int16_t finished;
    int slices;
};

// Runs slices of the thread one after another, as its caller would: at most
// `most`, and each after the first only while the thread is neither
// waiting, finished nor aborted and has every flag of `needed`. Nothing
// happens between two such slices, so they run in one go: the count starts
// again at 16 and the thread gets its state as at the end of any slice, but
// the machine stays in registers and a run of instructions that the end of
// a slice cuts runs as one.
SliceRun runSlices(Thread& thread, int most, uint16_t needed);

// Runs at most one slice of the thread; 1 when it finished by returning from
// its outermost function during this slice, otherwise 0.
inline int16_t runSlice(Thread& thread) {
    return runSlices(thread, 1, 0).finished;
}
